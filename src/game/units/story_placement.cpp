// Turning a record of a map's unit file into a unit, with the exceptions that the story makes.
#include <algorithm>
#include <span>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/monster_forms.h"
#include "game/rules/unit/skills.h"
#include "game/rules/unit/stats.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/placement.h"
#include "library/random.h"
#include "records/formats/map_unit_record.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/skills.h"
#include "records/ids/stages.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/placement.h"

namespace {

constexpr int kSecondScenarioMap = 50;
constexpr int kRecordItemRarity = 2;
constexpr int kStoryItemRarity = 4;
/// Items that change what their wearer's maxima are worked out from.
constexpr int kCharmFamily = item::kCharmRangeFirst / 100;

struct StageClass {
  int stage;
  int classId;

  bool operator==(const StageClass&) const = default;
};

// Pairs the class with the current stage, so that a story exception is tested with a single
// comparison of both.
StageClass onThisStage(int classId) { return {comd.currentStage.id, classId}; }

/// A row for every stage holds on this one too.
bool holdsHere(const StoryUnitRow& row, StoryRole role, int classId) {
  const StageClass listed{row.stage, row.classId};
  return row.role == role &&
         (listed == onThisStage(classId) || listed == StageClass{kEveryStoryStage, classId});
}

bool hasRole(StoryRole role, int classId) {
  return std::ranges::any_of(gameTables().STORYUNITdat, [=](const StoryUnitRow& row) {
    return holdsHere(row, role, classId);
  });
}

// Conditions other than the two named ones count clears: a condition of 3 is met once the stage
// has been cleared twice, since 2 + 1 >= 3. The hard world ignores that count.
bool appears(int condition) {
  const DUNGEON& current = comd.currentStage;
  const bool hardWorld = f_get(flag::kHardWorld);
  if (condition == kAppearsAlways) return true;
  if (condition == kAppearsUntilCleared) {
    // In the hard world the stages up to kMainStoryLast never show these units, even with no
    // clears.
    return current.clears == 0 && !(hardWorld && current.id <= stage::kMainStoryLast);
  }
  // Stages before the gate show all counted units at once; from the gate on, one clear is enough
  // for any count.
  if (hardWorld) return current.id < stage::kHardWorldGate || current.clears != 0;
  return current.clears + 1 >= condition;
}

/// Leaves what lies above the level cap in comd.overLimitLevel.
int storyLevel(int classId, int recordLevel) {
  const int stageId = comd.currentStage.id;
  // Reset for each unit, so that the excess of an earlier one does not carry over.
  comd.overLimitLevel = 0;
  int level = getTKlv(recordLevel);
  if (comd.scenario && comd.gameClears && stage::mapOf(stageId) != kSecondScenarioMap &&
      stage::subMapOf(stageId) <= 10) {
    // A record level of 20 asks getTKlv for 160 here.
    level = getTKlv(recordLevel * 5 + 60);
  } else if (comd.enemyStep >= kUncappedEnemyStep && comd.overLimit) {
    const int uncapped = getTKlv_(recordLevel);
    level = std::min(uncapped, kMaxLevel);
    // With an uncapped level 50 above kMaxLevel, the unit gets kMaxLevel and the remaining 50 are
    // left here.
    comd.overLimitLevel = uncapped - level;
  }
  return isDLCMap(stageId, classId) ? getTKlv(ConvertDLCCharaLV(classId, recordLevel)) : level;
}

void sendBackToBase(CHARACTER& unit) {
  unit.destroy();
  ++comd.unitsInBase;
}

/// Sends a party unit that stands in the way back into the base, with all that it carries.
void clearCell(int x, int z) {
  // Units held by another are passed over, so the search finds the bottom of a stack and its load
  // can be reached through carryIdx.
  CHARACTER* found = std::ranges::find_if(Bchr, [=](const CHARACTER& unit) {
    return unit.active && unit.holderIdx < 0 && cellAt(unit.pos.x) == x && cellAt(unit.pos.z) == z;
  });
  // Looks at the first match alone: an empty cell, or a unit of another side, is left as it is.
  if (found == std::end(Bchr) || found->status->side != kSidePlayer) return;
  for (int load = found->carryIdx; load >= 0 && Bchr[load].active; load = Bchr[load].carryIdx) {
    sendBackToBase(Bchr[load]);
  }
  sendBackToBase(*found);
}

int classOnThisStage(int classId) {
  if (onThisStage(classId) == StageClass{stage::kQuillBattle, cls::kQuill}) {
    return cls::kQuillEnraged;
  }
  const int tier = classId - cls::kDormouse;
  const bool dormouse = tier >= 0 && tier < cls::kTiersPerFamily;
  // The tier within the family is kept: kDormouse + 2 becomes kNightmouse + 2 on this stage.
  return dormouse && comd.currentStage.id == stage::kAldousBattle ? cls::kNightmouse + tier
                                                                  : classId;
}

// Sets the experience along with the level, so that the two agree.
void setMastery(STATUS& status, int index, int level) {
  status.masteryLevels[index] = level;
  status.masteryExp[index] = getWMxp(level);
}

// Works in layers: the record's masteries and items first, then the story's exceptions, which
// replace what the record put in the same slot. makestatus comes last, when all of it is in place.
void equip(STATUS& status, const CHAR_BUF& record, int classId) {
  for (int i = 0; i < kMasterySlots; ++i) setMastery(status, i, record.masteryLevels[i]);
  for (int slot = 0; slot < kEquipmentSlots; ++slot) {
    const int itemId = record.equipment[slot].id;
    // An id of 0 means that the record has nothing for the slot, which then stays as char_addTK
    // left it.
    if (itemId != 0) MakeItem(&status.equipment[slot], itemId, kRecordItemRarity, 0);
  }
  if (onThisStage(classId) == StageClass{stage::kSorrelUnmasked, cls::kSorrelUnmasked}) {
    setMastery(status, kWeaponGun - kWeaponFist, 3);
  }
  for (const StoryUnitRow& extra : gameTables().STORYUNITdat) {
    // The story item is worn until its flag is set; after that the record's own item, if any,
    // stays in the slot.
    if (holdsHere(extra, kStoryWears, classId) && !f_get(extra.takenFlag)) {
      MakeItem(&status.equipment[extra.slot], extra.item, kStoryItemRarity, 0);
    }
  }
  makestatus(&status, 0, 0);
}

// Must run before startCountdown and takeStoryRole, which read and change the modes and the timer
// copied here.
void takeOrders(CHARACTER& unit, const CHAR_BUF& record) {
  unit.aiMode = record.aiMode;
  unit.aiModeNext = record.aiModeNext;
  unit.aiModeTimer = record.aiModeTimer;
  unit.countdownSpread = record.countdownSpread;
  unit.aiGoalX = record.aiGoalX;
  unit.aiGoalZ = record.aiGoalZ;
  unit.aiNextGoalX = record.aiNextGoalX;
  unit.aiNextGoalZ = record.aiNextGoalZ;
  unit.appearCondition = record.appearCondition;
  unit.spellLevel = record.spellLevel;
}

void takeGeoRole(CHARACTER& unit, const CHAR_BUF& record, int classId) {
  unit.geoEffect = record.geoEffect;
  // Colours count from 1 in the record and from 0 in the unit, so a record colour of 0 becomes -1.
  unit.paintColour = record.geoColour - 1;
  unit.paintOn = record.paintOn;
  // Packs both into one decimal number: effect 12 with colour 3 gives 123. save_chrs writes this
  // number out.
  unit.geoCode = record.geoColour + record.geoEffect * 10;
  // Other classes keep their own palette, whatever colour the record names.
  if (classId != cls::kGeoSymbol && classId != cls::kWanderingGeoSymbol) return;
  unit.palette = unit.status->palette = record.geoColour;
  applyPalette(unit, unit.palette);
}

void startCountdown(CHARACTER& unit) {
  // The bound is one higher so that the full spread can come up: a spread of 3 adds 0 to 3 to the
  // timer. send_job then shows the number at once.
  if (unit.countdownSpread != 0) unit.aiModeTimer += Frandom(unit.countdownSpread + 1);
  unit.send_job();
}

void setSkillLevels(STATUS& status, int wanted) {
  const int level = std::min(wanted, kMaxSkillLevel);
  for (int i = 0; i < status.skillCount; ++i) {
    // Skills without an entry keep their level and experience. For the others both are set
    // together, with the wanted level capped at kMaxSkillLevel.
    if (!MAGICgetAD(status.skillIds[i])) continue;
    status.skillLevels[i] = level;
    status.skillExp[i] = get_mgxp(&status, status.skillIds[i], level);
  }
}

// Takes the mode by reference, as either the present or the next one may be the plan to turn into
// a weapon.
void planToBecomeWeapon(CHARACTER& unit, std::int16_t& mode) {
  mode = kAiWeaponMonster;
  unit.aiWeaponCat = GetMonsterWeaponType(&unit);
}

// Runs after setSkillLevels in SetChar, so a skill added here is not brought to the record's spell
// level.
void takeStoryRole(CHARACTER& unit, int classId) {
  if (hasRole(kStoryWeapon, classId)) {
    planToBecomeWeapon(unit, unit.aiMode);
    add_magic(unit.status, skill::kBecomeWeapon, 1);
  }
  if (onThisStage(classId) == StageClass{stage::kSableInDisguise, cls::kSable}) {
    formatText(unit.status->name, "%s", GetInProgramText(text::kHiddenName));
    formatText(unit.status->title, "%s", GetInProgramText(text::kSableDisguiseTitle));
  }
  if (unit.aiMode == kAiNewWeaponMonster) planToBecomeWeapon(unit, unit.aiMode);
  if (unit.aiModeNext == kAiNewWeaponMonster) planToBecomeWeapon(unit, unit.aiModeNext);
}

void standReady(CHARACTER& unit) {
  STATUS& status = *unit.status;
  unit.poseNo = kPoseIdle;
  status.hp = status.stats[kStatHp];
  status.sp = status.stats[kStatSp];
  const auto isCharm = [](const ITEM& worn) { return worn.id / 100 == kCharmFamily; };
  // A charm changes the basis of the maxima, so the status is worked out again after HP and SP
  // were filled. The HP display is set after that, from the final value.
  if (std::ranges::any_of(status.equipment, isCharm)) makestatus(&status, 0, 0);
  unit.set_RenderHp(status.hp, 0);
  unit.set_RenderWepon();
  unit.set_panelpos();
}

}  // namespace

// Returns the unit's index in Bchr, or -1 when its condition is not met or char_addTK finds no
// room. With `story` 1 the appearance condition, the story level, the clearing of the cell and the
// countdown apply; otherwise the record's level is used as it stands.
int SetChar(const CHAR_BUF* record, int story) {
  const int listedClass = JOBgetNo(record->classRow);
  const int cellX = record->x / kCellSize;
  const int cellZ = record->z / kCellSize;
  int level = record->level;
  if (story == 1) {
    if (!appears(record->appearCondition)) return -1;
    level = storyLevel(listedClass, level);
    // Comes after the appearance test, so a unit that stays away does not push a party unit off
    // its cell.
    clearCell(cellX, cellZ);
  }

  const int classId = classOnThisStage(listedClass);
  // The role is looked up by the class in the record, before any change for this stage. The mark
  // is up during char_addTK alone and is cleared before the failure return, so it cannot reach the
  // next unit.
  comd.storyBoss = hasRole(kStoryBoss, listedClass);
  const int index = char_addTK(classId, record->side, level, middleOfCell(cellX), record->y,
                               middleOfCell(cellZ), record->quarterTurns * 90, 0, record->rank);
  comd.storyBoss = 0;
  if (index < 0) return -1;

  CHARACTER& unit = Bchr[index];
  equip(*unit.status, *record, classId);
  copyWeaponKind(unit);
  takeOrders(unit, *record);
  takeGeoRole(unit, *record, classId);
  if (story == 1) {
    startCountdown(unit);
    // Undoes the paintOn that takeGeoRole copied from the record, so it has to follow that call.
    unit.paintOn = 0;
  }
  setSkillLevels(*unit.status, record->spellLevel);
  takeStoryRole(unit, classId);
  standReady(unit);
  return index;
}
