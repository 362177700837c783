/*
 * Sets up the stage's symbol and keeps the table of rules that it applies. SetStageRule places the
 * symbol and, for a rule symbol, has SendRuleSet fill the three parallel arrays of ruleTable from
 * a schedule or by random draws. Entry 0 is the rule in force: SendRuleEfSet puts its effect on a
 * unit, SendRuleEfInit lifts it, and SendRuleRnew moves the table on by one. The effect has to be
 * read before the table moves, because the next rule is in entry 0 afterwards.
 */
#include "game/battle/symbol/stage_rules.h"

#include <algorithm>
#include <span>
#include <vector>

#include "game/battle/battle_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/result.h"
#include "game/rules/id_range.h"
#include "game/rules/tables.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/rules/world_camera.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/placement.h"
#include "game/units/scene_objects.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/skills.h"

namespace {

/// The values of stcOmen1Dat::conditionClass.
enum ConditionClass {
  kTestNothing,
  kTestAlways,
  kTestKind,
  kTestCrimes,
  kTestGear,
  kTestPlayer,
  kTestEnemy,
  kTestFamily = 255,
};

constexpr IdRange kBlessedKinds{20, 29};
constexpr IdRange kBlessedFamilies{80, 89};
constexpr IdRange kCursedFamilies{90, 99};

// The blank row is static, so the reference stays valid. A blank condition has class kTestNothing,
// which SendRuleCheck lets every unit pass.
template <typename Row>
const Row& rowOrBlank(std::span<const Row> rows, int row) {
  static constexpr Row kBlank{};
  return row >= 0 && row < std::ssize(rows) ? rows[row] : kBlank;
}

const stcOmen1Dat& conditionRow(int row) { return rowOrBlank(gameTables().omendat, row); }
// An id that is not in the table falls back to row 0.
int effectRowOf(int id) { return std::max(OMEN2getNo(id), 0); }

/// How likely a condition is to enter the draw for a kind of rule.
int chanceToQualify(int kind, int id) {
  // The numbers are compared with a roll from 0 to 100, so 5 means 5 chances in 101. For kBless,
  // id 21 always enters, id 22 has 5 chances and id 85 has 3. This is only the way into the draw;
  // the rows that get in are then equally likely.
  switch (kind) {
    case rule::kBless:
      if (kBlessedKinds.contains(id) && id != rule::kBlessAll) return 5;
      return kBlessedFamilies.contains(id) ? 3 : kAlways;
    case rule::kCurse:
      // Only a curse shuts this id out; a strike may still draw it. All else is the same for both
      // kinds.
      if (id == rule::kCurseAll) return kNever;
      [[fallthrough]];
    case rule::kStrike:
      if (id == rule::kCurseMonsters) return 5;
      return kCursedFamilies.contains(id) ? 3 : kAlways;
    case rule::kChange: return kBlessedFamilies.contains(id) ? 3 : kAlways;
    case rule::kVolley:
      return id == rule::kCurseMonsters || kCursedFamilies.contains(id) ? 5 : kAlways;
    case rule::kBlessFoes:
      if (kBlessedKinds.contains(id) && id != rule::kBlessAllFoes) return 5;
      if (id == rule::kCriminals) return 50;
      return kBlessedFamilies.contains(id) ? 3 : kAlways;
    default: return kAlways;
  }
}

/// Asks about each of `count` rows in order, then draws one of those that qualify.
int drawRow(int count, auto qualifies) {
  std::vector<int> rows;
  for (int row = 0; row < count; ++row) {
    if (qualifies(row)) rows.push_back(row);
  }
  // Frandom is called even when no row qualified, and the result is then row 0. Moving the call
  // behind the test would change the order of draws.
  const int choice = Frandom(rows.size());
  return rows.empty() ? 0 : rows[choice];
}

// Besides kCalm, which has no condition or effect to draw, this keeps out kinds that would index
// past the `allowed` flags of a row.
bool hasDraws(int kind) { return kind >= 0 && kind < kRuleKindCount && kind != rule::kCalm; }

int drawBlessing(int conditionId) {
  const auto mostly = [](int usual, int rare) {
    // Rolls 0 to 74 give the usual effect, 75 in 101; the other 26 give the rare one.
    return effectRowOf(Frandom(101) <= 74 ? usual : rare);
  };
  switch (conditionId) {
    case rule::kBlessAll: return mostly(rule::kMendHp, rule::kCure);
    case rule::kBlessMonsters:
    case rule::kBlessMen:
    case rule::kBlessWomen: return effectRowOf(rule::kRestoreHp);
    case rule::kBlessAllFoes: return mostly(rule::kRestoreHp, rule::kDoubleStats);
    default: return 0;
  }
}

void appendRule(int kind, int conditionId, int effectId) {
  // A random kind makes the condition and the effect random too, whatever was passed for them. The
  // caller has to keep the table within kMaxRuleTurns, as nothing here checks it.
  if (kind == kRandomRule) {
    kind = SendRndWether();
    conditionId = effectId = kRandomRule;
  }
  // The condition is settled before the effect, because SendRndEffect chooses a blessing by the
  // condition's row. The draws thus come in the order kind, condition, effect.
  const int condition =
      conditionId == kRandomRule ? SendRndCondition(kind) : std::max(OMENgetNo(conditionId), 0);
  const int entry = ruleTable.SunWeatherTables++;
  ruleTable.SunWeatherTable[entry] = kind;
  ruleTable.SunWeatherTableCon[entry] = condition;
  ruleTable.SunWeatherTableEf[entry] =
      effectId == kRandomRule ? SendRndEffect(kind, condition) : effectRowOf(effectId);
}

bool isOfKind(const CHARACTER& unit, int conditionId) {
  const bool monster = unit.visualKind == kVisualMonster;
  const auto isPerson = [&](int gender) {
    // A gender code and the same code plus 10 count alike. Monsters are neither men nor women,
    // whatever their code.
    return !monster && (unit.status->gender == gender || unit.status->gender == gender + 10);
  };
  switch (conditionId) {
    case rule::kBlessAll:
    case rule::kBlessAllFoes:
    case rule::kCurseAll:
    case rule::kCurseAllFoes: return true;
    case rule::kBlessMonsters:
    case rule::kCurseMonsters: return monster;
    case rule::kBlessMen:
    case rule::kCurseMen: return isPerson(kGenderMale);
    case rule::kBlessWomen:
    case rule::kCurseWomen: return isPerson(kGenderFemale);
    default: return false;
  }
}

int countGear(const STATUS& status, int category) {
  constexpr IdRange kWornCategories{kCategoryShoes, kCategoryCharm};
  // A weapon category yields 0 or 1. Worn gear is counted from the slot after the weapon, so two
  // pieces of one category give 2.
  if (category >= kCategoryFist && category <= kCategoryStaff) return status.weaponType == category;
  if (!kWornCategories.contains(category)) return 0;
  return std::ranges::count_if(
      std::span(status.equipment).subspan(kWeaponSlot + 1),
      [=](const ITEM& worn) { return worn.id && worn.category == category; });
}

/// Returns null when the map has no room for it.
CHARACTER* placeSymbol(int classId, const stcDungeonDat& stage, float altitude, int aiMode) {
  // Height grows towards negative y, so subtracting the altitude lifts the symbol above the
  // ground: ground at -20 and altitude 250 give -270. Clearing speed and gravity below keeps it
  // there.
  const float y = get_hy(kMapMiddleUnits, kMapMiddleUnits, kAnyLayer) - altitude;
  stageSymbol.Symchr = char_addTK(classId, kSideRival, getTKlv(stage.symbolLevel), kMapMiddleUnits,
                                  y, kMapMiddleUnits, 0, 0, 0);
  if (stageSymbol.Symchr == kNoUnit) return nullptr;
  CHARACTER& symbol = Bchr[stageSymbol.Symchr];
  symbol.setview(0);
  symbol.aiMode = aiMode;
  symbol.home();
  symbol.movestop(0);
  symbol.velocity.y = symbol.gravity = 0;
  // This reads SymbolOn, so the callers set that before they place the symbol.
  symbol.objectKind = stageSymbol.SymbolOn == kSymbolOfShots ? kObjectSymbol : kObjectNone;
  return &symbol;
}

void setUpRuleSymbol(const stcDungeonDat& stage) {
  comd.devilPoints = 100;
  stageSymbol.SymbolOn = kSymbolOfRules;
  // SymbolOn no longer tells a waiting symbol from an active one, so the difference is kept here.
  stageSymbol.SymbolAtWait = stage.symbolKind == kSymbolWaiting;
  // The table is filled before the symbol is placed, so it is complete even if the map has no room
  // for the unit.
  SendRuleSet(comd.currentStage.id);
  CHARACTER* symbol = placeSymbol(cls::kRuleSymbol, stage, 250, kAiSentry);
  if (!symbol || symbol->status->level <= 0) return;
  const int strength = comd.currentStage.symbolValue;
  // Values 1 to 4 choose the strength of the skill: 3 gives kSymbolStrike + 20. Any other value
  // gives the weakest.
  const int tier = strength >= 1 && strength <= 4 ? strength - 1 : 0;
  add_magic(symbol->status, skill::kSymbolStrike + 10 * tier, 1);
}

}  // namespace

const stcOmen1Dat& rule::conditionOf(int entry) {
  return conditionRow(ruleTable.SunWeatherTableCon[entry]);
}

const stcOmen2Dat& rule::effectOf(int entry) {
  return rowOrBlank(gameTables().omen2dat, ruleTable.SunWeatherTableEf[entry]);
}

void SetStageRule() {
  comd.devilPoints = 0;
  stageSymbol.SymbolOn = kNoSymbol;
  stageSymbol.Symchr = kNoUnit;
  // The flag stays on when the stage has no symbol or an unknown kind, as the function then
  // returns early.
  f_on(flag::kNoStageRules);
  const stcDungeonDat* stage = DUNGEONgetAD(comd.currentStage.id);
  if (!stage || stage->symbolKind == kNoSymbol || stage->symbolKind > kSymbolWaiting) return;

  f_off(flag::kNoStageRules);
  stageSymbol.SymbolOn = stage->symbolKind;
  switch (stage->symbolKind) {
    // No unit is placed for this kind, so Symchr stays kNoUnit.
    case kSymbolUnseen: break;
    case kSymbolOfShots:
      stageSymbol.SymbolShot = comd.currentStage.symbolValue;
      placeSymbol(cls::kShootingSymbol, *stage, 200, kAiPassive);
      break;
    case kSymbolOfChange: placeSymbol(cls::kChangingSymbol, *stage, 200, kAiPassive); break;
    default: setUpRuleSymbol(*stage); break;
  }
}

void SendRuleSet(int stage, int) {
  ruleTable.SunWeatherTables = 0;
  const RuleScheduleRow* schedule = DKTABLEgetAD(stage);
  if (!schedule) {
    for (int i = 0; i < kMaxRuleTurns; ++i) appendRule(kRandomRule, kRandomRule, kRandomRule);
    return;
  }
  for (int i = 0; i < std::min<int>(schedule->count, kMaxRuleTurns); ++i) {
    appendRule(schedule->kinds[i], schedule->conditions[i], schedule->effects[i]);
  }
}

int SendRndWether(int) {
  constexpr int kUpperBounds[] = {20, 40, 50, 60, 70, 80, 90};
  const int roll = Frandom(101);
  // The index of the first bound above the roll is the rule::Kind. A roll of 45 stops at 50, index
  // 2, which is kStrike; 90 to 100 pass every bound and give 7, kDecree.
  return std::ranges::upper_bound(kUpperBounds, roll) - kUpperBounds;
}

int SendRndCondition(int kind, int) {
  if (!hasDraws(kind)) return 0;
  return drawRow(std::ssize(gameTables().omendat), [=](int row) {
    if (!gameTables().omendat[row].allowed[kind]) return false;
    const int chance = chanceToQualify(kind, gameTables().omendat[row].id);
    // Rows with kAlways or kNever use up no random number.
    return chance == kAlways || (chance != kNever && Frandom(101) < chance);
  });
}

int SendRndEffect(int kind, int condition, int) {
  if (!hasDraws(kind)) return 0;
  if (kind == rule::kBless || kind == rule::kBlessFoes) {
    return drawBlessing(conditionRow(condition).id);
  }
  return drawRow(std::ssize(gameTables().omen2dat), [=](int row) {
    const stcOmen2Dat& effect = gameTables().omen2dat[row];
    // A decree drawn at random never ends the game, but a schedule can still ask for kGameOver.
    return effect.allowed[kind] && !(kind == rule::kDecree && effect.id == rule::kGameOver);
  });
}

int SendRuleCheck(const CHARACTER* unit, int condition) {
  const stcOmen1Dat& row = conditionRow(condition);
  switch (row.conditionClass) {
    case kTestNothing:
    case kTestAlways: return 1;
    case kTestKind: return isOfKind(*unit, row.id);
    case kTestCrimes: return unit->status->crimes != 0;
    // This returns the number of matching pieces, while the other tests give 0 or 1.
    case kTestGear: return countGear(*unit->status, row.parameter);
    case kTestPlayer: return unit->side == kSidePlayer;
    case kTestEnemy: return unit->side == kSideEnemy;
    // A family is ten class ids: parameter 12 covers 120 to 129.
    case kTestFamily: return row.parameter == unit->status->classId / 10;
    default: return 0;
  }
}

void SendRuleRnew() {
  if (ruleTable.SunWeatherTables < 2) return;
  for (std::int16_t* table :
       {ruleTable.SunWeatherTable, ruleTable.SunWeatherTableCon, ruleTable.SunWeatherTableEf}) {
    // Rules A, B, C become B, C, A, so the one just played lands in the last entry. The three
    // arrays must turn together, or kinds would lose their conditions and effects.
    std::rotate(table, table + 1, table + ruleTable.SunWeatherTables);
  }
}

void SendRuleEfInit() {
  stageScene.CmdImpossible = 0;
  for (CHARACTER& unit : Bchr) {
    if (tst_alive2(&unit) != kFallen) unit.status->ruleEffect = unit.status->ruleValue = 0;
  }
}

void SendRuleEfSet(CHARACTER* unit) {
  const int effect = rule::effectOf(0).id;
  unit->status->ruleEffect = effect;
  // Only these two effects carry a value; for the rest an old one is cleared. Both fields are set
  // before the calls below work on the unit.
  unit->status->ruleValue = effect == rule::kDoubleStats || effect == rule::kGlow ? 50 : 0;
  learn_EGmagic(unit, 0);
  get_Statuss2(unit, 0);
}

void SendTurnEnd() {
  const CHARACTER* unit = std::ranges::find_if(Bchr, [](const CHARACTER& foe) {
    return tst_alive2(&foe) != kFallen && foe.side != kSidePlayer &&
           foe.objectKind == kObjectNone && foe.pathLen != 0;
  });
  sceneObjects.CameraMode = kFollowNothing;
  if (unit == std::end(Bchr)) {
    // With neither a moving foe nor a symbol, the view stays where it is, though the camera
    // already follows nothing.
    if (stageSymbol.Symchr == kNoUnit) return;
    unit = &Bchr[stageSymbol.Symchr];
  }
  // The view goes to the ground beneath the unit, since the symbol hangs far above it.
  lookAt(WorldPos{unit->pos.x, get_hy(unit->pos.x, unit->pos.z, kAnyLayer), unit->pos.z}, 20);
  BWadm.zoom(kZoomMiddle, 20);
}
