// Questions about how far the campaign has come. They answer 1 or 0 unless they say otherwise.
#pragma once

struct STATUS;

/// Whether the unit counts as a Puffcap: by class, by its present form, or by the one it wields.
int Judge_UnitTypeGrunt(const STATUS* unit, int ignoreForm);

// A story character's kind is its class / 10.
/// Whether the character can take the field.
int Judge_UnitFlg(int kind);
/// Whether the character answers a call.
int Judge_PhoneUnitFlg(int kind);
/// Whether the character is in town.
int Judge_TownUnitFlg(int kind);

/// Marks the town resident of that class as defeated. Returns 1.
int set_TownUnitDaedFlg(int classId);
void off_TownUnitDaedFlg();
/// Notes when every town chest has been opened. Returns 1.
int get_TownTeasureFlg();

/// How many of the stages that count for the score, sub-maps 10 and up, have been cleared.
int tset_clearstages();
/// The most crimes, and the most convictions, of any active unit.
int tset_crime();
int tset_acrime();
/// Sets the flags that choose the ending.
void tset_endflg();

int Judge_DungeonClear(int stageId);
/// Whether the leader bears the title won from the pirates.
int JudgeDefeatPirateTosk();
/// The highest level of the player's units of that class, or 0: active ones, then the reserve.
int JudgeGetJob(int classId);
int JudgeGetJob_(int classId);
/// Whether the item is in the bag or the warehouse, or worn by an active unit.
int JudgeGetItem(int itemId);

/// Whether the item is a monster turned into a weapon.
int IsArmdWeapon(int itemId);
int gJudge_WeaponTypeSpecial(int itemId);

/// The level at which a unit joins: a guest's follows the story, any other's is `level`.
int ConvertDLCCharaLV(int classId, int level);
/// Whether the stage is a guest's, and the class a guest.
int isDLCMap(int stageId, int classId);
int isDLCMap(int stageId);
int isGeneralPurposeChara(int classId);
