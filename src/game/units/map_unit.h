// The units on the current map: fighters of any side, townsfolk, chests, geo symbols and senators.
// Main thread only. Other code names a unit by its index in Bchr.
#pragma once

#include <cstdint>

#include "game/units/objects/anim_object.h"

struct OBSTATUS;

inline constexpr int kMaxUnits = 64;
inline constexpr int kMaxPathLength = 64;
inline constexpr int kMaxPlanTargets = 12;
inline constexpr int kNoUnit = -1;
/// In holderIdx and carryIdx, during a throw.
inline constexpr int kInFlight = -2;

enum MoveState { kNotMoved, kMoved, kMoveFixed };
/// A unit that has lifted or defends has acted in part.
enum ActState { kNotActed, kPartlyActed, kActed };

/// Values of CHARACTER::aiMode: how the enemy's planning moves a unit of a side that the player
/// does not control.
enum AiMode {
  kAiPassive = 0,
  kAiWaiting = 1,  ///< Acts only on what it can reach this turn.
  kAiActing = 2,
  kAiSentry = 3,             ///< Stays, and uses no support skills.
  kAiLeaving = 4,            ///< It is sent away when aiModeTimer runs out.
  kAiTowardGoal = 5,         ///< Strikes from beside its goal.
  kAiSupporter = 6,          ///< Casts from close by.
  kAiSniper = 7,             ///< Prefers skills, and distance.
  kAiRoaming = 8,            ///< Walks at random and strikes what it meets.
  kAiFixedCaster = 9,        ///< Stays, and favours support skills.
  kAiFixed = 10,             ///< Stays until it is attacked, and then acts.
  kAiOntoGoal = 11,          ///< Strikes only from its goal.
  kAiRoamingCaster = 12,     ///< Walks at random and seldom strikes.
  kAiNewWeaponMonster = 13,  ///< In map records only; placing makes it the next.
  kAiWeaponMonster = 14,
};

/// By side: two colours on the scale of 255, of which the HP bar takes the second.
extern const std::int32_t HPcol[7][2][4];

struct HpBar {
  std::int32_t maximum;
  std::int32_t previousMaximum;
  std::int32_t start;
  std::int32_t target;
  std::int32_t settledHp;  ///< What cachedWidth stands for; 0 has it worked out anew.
  std::int16_t shown;
  std::int16_t colour;  ///< The unit's side when the bar began to move.
  std::int16_t frame;
  std::int16_t length;  ///< In frames. The bar is settled once frame has reached it.
  std::int16_t cachedWidth;
  std::int16_t cachedSpan;  ///< The full width that cachedWidth is a part of.
};

/// A marker above a unit. Its player exists only while there is something to show.
struct UnitOverlay {
  Anm::clsPlayManager3D* player;  ///< Owned.
  std::uint8_t sequence;          ///< 0 while it is off.
};

struct CHARACTER : AO {
  /// Makes it a unit of the class. The status must be set already.
  void set(int classId);
  /// Takes it off the map and refreshes the units that it strengthened.
  void destroy();
  /// Takes it off the map and leaves the others alone.
  void destroy2();
  /// One frame. Returns 1 when the unit has just vanished.
  int job(WORLD_ADM* camera, int climb);

  /// Takes the standing pose that fits what it carries. The mode is ignored.
  void DefaultMv(int mode);
  void LvupAnm(int quiet, bool fast);

  /// Lets the bar run from `from` to the unit's HP.
  void set_RenderHp(int from, int frames);
  void RenderHp(WORLD_ADM* camera, int depth);

  /// Shows or hides all three overlays.
  void set_RenderCond(int on);
  void cond_obj_set();
  void cond_obj_destroy();
  /// Cycles through the unit's ailments.
  void cond_job(int depth);
  void end_obj_set();
  void end_obj_destroy();
  /// Shows whether a player unit has acted.
  void end_job(int depth);
  /// Keeps the marker of any other unit in place.
  void end_job2(int depth);
  /// Shows the turns left until the unit leaves.
  void send_job();
  void curse_obj_set();
  void curse_obj_destroy();
  void curse_job(int depth);

  std::int8_t side;
  std::int16_t recordIndex;  ///< In tk_status; for a party unit, its class.
  std::int16_t recordMark;
  std::uint8_t rank;
  std::int16_t habitKind;  ///< The habit that it stands for in the item world; 131-134 are bosses.
  std::int16_t gateGuard;
  std::uint8_t crew;        ///< 1 a pirate, 2 their leader, who carries the treasure.
  std::int16_t thiefIndex;  ///< Its row in the thief table, from 1.
  std::uint8_t outOfPlay;   ///< Inside a turret: it is not shown and cannot be aimed at.
  std::int32_t eventNo;     ///< What talking to it starts.
  std::int16_t eventArgs[2];

  // From its record in the map.
  std::int16_t appearCondition;
  std::int16_t spellLevel;
  std::int16_t geoCode;  ///< Effect * 10 + colour.
  std::uint8_t countdownSpread;

  HpBar hpBar;
  UnitOverlay conditionOverlay;
  UnitOverlay stateOverlay;
  UnitOverlay curseOverlay;
  std::uint8_t overlaysOn;
  std::uint8_t ailments[8];
  std::int8_t ailmentTimer;
  std::int8_t ailmentIndex;

  // This turn.
  std::uint8_t moveState;
  std::uint8_t actState;
  std::uint8_t defending;
  std::uint8_t fromBase;
  std::uint8_t restTurns;
  std::uint8_t weaponTurns;
  std::uint8_t doomTurns;
  std::uint8_t doomed;  ///< It fell when doomTurns ran out.
  std::int16_t counterCount;
  std::uint8_t comboCount;
  std::uint8_t comboSave;
  std::int8_t receiveCount;
  std::int8_t receiveSave;
  std::uint8_t moveBonus;
  std::uint8_t stepsWalked;
  std::int16_t statBoost;  ///< -1 forces its stats to be recomputed.
  std::int16_t lvupPending;
  std::int64_t lastDamage;
  std::int16_t defeatedBy;  ///< A unit, or kNoUnit.
  std::int16_t defeatedBySkill;
  std::int16_t lentSpells[4];  ///< Places in EDmgsel, from 1; 0 for none.
  std::int16_t savedWords[4];  ///< What save_chrs keeps.
  std::uint8_t anmPrefetch;    ///< Of its attack animation: 1 requested, 2 loaded.

  // Walking.
  std::int16_t moveRange;
  std::int16_t jumpHeight;
  std::int16_t pathLen;  ///< Waypoints after the start.
  std::int16_t pathStep;
  std::int16_t pathX[kMaxPathLength];
  std::int16_t pathZ[kMaxPathLength];

  // Lifting and throwing.
  std::int8_t holderIdx;
  std::int8_t carryIdx;
  std::int16_t throwRange;
  std::int8_t throwDistance;
  WorldPos liftOrigin;
  std::int16_t liftFacing;
  std::uint8_t liftedMark;
  std::uint8_t caught;
  std::uint8_t throwLock;
  std::uint8_t carryPose;
  std::uint8_t carriedDisplay;  ///< It was being carried when the queue of actions started.
  std::uint8_t nonFusing;

  // Geo panels.
  std::int16_t geoNo;      ///< The colour under it plus one; its row in GEOef.
  std::int16_t geoSymbol;  ///< It is a symbol, on which the panels have no effect.
  std::int16_t geoEffect;  ///< The effect that it gives its colour, from 1.
  std::int16_t randomGeoMark;
  std::int16_t paintOn;
  std::int16_t paintColour;  ///< Its own colour; -1 clears panels.

  // Turrets.
  std::int16_t shotCount;
  std::int16_t shotInterval;
  std::int16_t volleyAnime[2];

  // The enemy's planning.
  std::int16_t aiMode;
  std::int16_t aiModeTimer;  ///< Turns until aiModeNext takes over.
  std::int16_t aiModeNext;
  std::uint8_t aiGoalX;
  std::uint8_t aiGoalZ;
  std::uint8_t aiNextGoalX;
  std::uint8_t aiNextGoalZ;
  std::uint8_t aiWeaponCat;  ///< The weapon type that a monster becomes.
  std::uint8_t aiPriority;
  std::uint8_t aiExcluded;
  std::uint8_t awaitsWeapon;  ///< A monster plans to become its weapon, so it stays put.
  std::int16_t inReach;
  std::int16_t planArea;
  std::int16_t planX;
  std::int16_t planZ;
  std::int16_t planRot;
  std::int16_t planFromX;
  std::int16_t planFromZ;
  std::int16_t planFacing;
  std::int16_t planSkill;
  std::uint8_t planSkillLv;
  std::uint8_t planTargetCount;
  std::int8_t planTargets[kMaxPlanTargets];
  std::int8_t planTar2[kMaxPlanTargets];

  // The assembly.
  OBSTATUS* senator;  ///< Null for a unit that is none.
  std::int16_t sessionFavour;
  std::uint8_t vote;  ///< 1 yes, 0 no, 255 abstained.
};

extern CHARACTER Bchr[kMaxUnits];
