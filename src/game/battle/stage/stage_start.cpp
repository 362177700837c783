// What a stage starts with: its counters, its prizes and the units of the base panel.
#include "game/battle/stage/entry.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>

#include "game/battle/action/geo_chain.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/battle_state.h"
#include "game/battle/lift/stacks.h"
#include "game/battle/menu/base_panel.h"
#include "game/battle/menu/skill_menu.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/combat/result.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/units/apply_result.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/stage_bonus.h"
#include "library/random.h"
#include "records/campaign.h"
#include "records/formats/map.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/stages.h"
#include "records/kinds.h"
#include "records/status.h"
#include "records/tables/stages.h"

namespace {

constexpr int kBlockedCell = 255;
constexpr int kHarderWorldRanks = 20;
constexpr int kHighestPrizeRank = 65;
// Rules of a stage's row.
constexpr int kRuleFiveUnits = 4;
constexpr int kRuleOneUnit = 5;

// With the flag set, the bonus gauge opens on a draw of 100 to 400 points, split into whole
// hundreds and a rest: 257 gives level 2 and 57 points.
void resetGauges() {
  if (f_get(flag::kBonusGaugeBoost)) {
    const int points = Frandom(301) + 100;
    comd.bonusLevel = points / 100;
    comd.bonusPoints = points % 100;
  } else {
    comd.bonusLevel = comd.bonusPoints = 0;
    comd.devilLevel = comd.devilPoints = 0;
  }
}

// The two scenario flags work differently. Here the rank is raised by 20 after a cleared game in
// the second scenario and goes in without a cap. The hard world's draw comes second, applies to
// story stages up to a fixed id, and is clamped: rank 30 becomes 50, rank 60 becomes 65 instead of
// 80.
void drawPrizes() {
  const int rank = comd.currentStage.level;
  const bool raised = f_get(flag::kSecondScenario) && comd.gameClears;
  setBonus(raised ? rank + kHarderWorldRanks : rank, kBonusDrawKinds, 0);
  if (f_get(flag::kHardWorld) && comd.mapKind == kMapStory &&
      comd.currentStage.id <= stage::kHardWorldScaledLast) {
    setBonus(std::clamp(rank + kHarderWorldRanks, 1, kHighestPrizeRank), kBonusDrawKinds, 0);
  }
}

// A stage without a row keeps the usual limit, because the loop tests the pointer before it reads
// the row. If both rules are listed, the later one in the row wins.
int unitLimitOfStage() {
  int limit = kUsualBaseUnitMax;
  const stcDungeonDat* row = DUNGEONgetAD(comd.currentStage.id);
  for (int i = 0; row && i < row->ruleCount && i < kMaxStageConditions; ++i) {
    if (row->rules[i] == kRuleFiveUnits) limit = 5;
    if (row->rules[i] == kRuleOneUnit) limit = 1;
  }
  return limit;
}

// The argument is read in two ways. In the assembly any non-zero value leaves the units as they
// are, while elsewhere only the value 1 does, so 2 still runs set_nop there.
void fillBase(int keepUnits) {
  // A hero with no HP gets 1 back before the base is set up, since mayLeaveBase turns down a
  // fallen member and the tutorial would have to go on without the hero.
  if (comd.mapKind == kMapItemWorld && isInItemWorldTutorial()) {
    STATUS* hero = findActiveUnit(comd.heroClass);
    if (hero && hero->hp <= 0) hero->hp = 1;
  }
  if (comd.mapKind == kMapAssembly) {
    if (keepUnits) return;
    set_nop();
    // The bill's sponsor is in the chamber already.
    if (comd.unitsInBase > 0) --comd.unitsInBase;
  } else if (keepUnits != 1) {
    set_nop();
  }
  baseRoster.base_on = 1;
}

// A member counts as out on the map when an active unit points at this very roster record. The
// comparison is by address, so a copy of the record does not match. A member wielded as a weapon
// is not in the base either.
bool isInBase(const STATUS& member) {
  return !member.wielded && std::ranges::none_of(Bchr, [&](const CHARACTER& unit) {
    return unit.active && unit.status == &member;
  });
}

bool mayLeaveBase(const STATUS& member) {
  if (!isInBase(member) || member.sentAway || tst_alive(&member) == kFallen) return false;
  return !f_get(flag::kServantsOnly) || Judge_UnitTypeGrunt(&member, 0);
}

// Adds one slot at most, the lowest that matches. It asks for less than mayLeaveBase: a member
// that is fallen or sent away is still listed.
void listFirstOfClass(int classId) {
  for (int slot = 0; slot < comd.activeCount; ++slot) {
    if (comd.roster[slot].classId != classId || !isInBase(comd.roster[slot])) continue;
    baseRoster.Bch[baseRoster.Bcn++] = slot;
    return;
  }
}

}  // namespace

bool isInItemWorldTutorial() {
  return f_get(flag::kItemWorldTutorial) && !f_get(flag::kTutorialTalksOver);
}

// The current stage and the map kind must be set before this call, as the prizes, the unit limit
// and the base are all worked out from them. The roster's saved move and act states are cleared
// here too, so nobody starts the stage as having acted.
void AreaStart(int keepUnits) {
  comd.turn = 1;
  comd.battleMoney = 0;
  comd.spheres = 0;
  resetGauges();
  for (STATUS& member : activeUnits()) {
    member.sentAway = member.battleMark = 0;
    member.savedMoveState = member.savedActState = 0;
  }
  comd.explosions = 0;
  sharedClocks.Pcombt = 0;
  actionQueue = {};
  baseListCursor = {};
  geoChainQueue.GEOchrs = 0;
  geoChain.GEOposs = 0;
  geoChain.GEOsc = 0;
  skillsUsedOnce = {};
  combo.ATcomb_b = combo.ATcombH = 0;

  drawPrizes();
  mapBackdrop.oldBGmode = mapBackdrop.BGmode;
  baseRoster.BaseUnitMax = unitLimitOfStage();
  fillBase(keepUnits);
  sceneMarks = {};
}

// The record is copied by value, so what happens to the unit later does not reach the saved one.
// Positions are kept as cells, not world coordinates. Once the list is full, further units are
// dropped without a sign to the caller.
void saveUnit(const CHARACTER& unit) {
  if (savedUnits.save_tks == kMaxSavedUnits) return;
  SavedUnit& saved = savedUnits.save_tk_status[savedUnits.save_tks++];
  saved.cellX = cellAt(unit.pos.x);
  saved.cellZ = cellAt(unit.pos.z);
  saved.facing = unit.facing;
  saved.eventNo = unit.eventNo;
  saved.status = *unit.status;
}

void AreaCharSave() {
  savedUnits.save_tks = 0;
  for (const CHARACTER& unit : Bchr) {
    if (tst_alive2(&unit) != kFallen && unit.side != kSidePlayer && !isScenery(unit))
      saveUnit(unit);
  }
}

// Bch receives roster slots, not pointers, so the list goes stale when the roster is reordered and
// has to be built again.
int set_base_chrs() {
  baseRoster.Bcn = 0;
  const bool duel = f_get(flag::kSecondStoryDuel);
  if (duel) {
    listFirstOfClass(cls::kVesper);
    listFirstOfClass(cls::kClover);
  }
  // In the duel the two classes were put at the head of the list above, so this pass leaves them
  // out; otherwise they would appear twice.
  for (int slot = 0; slot < comd.activeCount; ++slot) {
    const int classId = comd.roster[slot].classId;
    const bool leftOut = duel ? classId == cls::kVesper || classId == cls::kClover
                              : classId == cls::kIsolde && f_get(flag::kIsoldeStaysBehind);
    if (!leftOut && mayLeaveBase(comd.roster[slot])) baseRoster.Bch[baseRoster.Bcn++] = slot;
  }
  return 1;
}

// A shell sort of the roster by the keys in CommonBaseST. Each swap of two keys is paired with
// swap_char on the same slots, which keeps a key with its member. The base list is rebuilt last
// because it names slots that may now hold someone else.
int set_commonchrs() {
  const int count = comd.activeCount;
  // The gap grows as 1, 4, 13 while it stays below a third of the count. With 40 members the limit
  // is 13, so the passes use gaps 4 and 1; the final gap of 1 is what guarantees full order.
  int gap = 1;
  while (3 * gap + 1 < count / 3) gap = 3 * gap + 1;
  for (; gap > 0; gap /= 3) {
    for (int i = gap; i < count; ++i) {
      for (int j = i - gap; j >= 0 && baseRoster.CommonBaseST[j] > baseRoster.CommonBaseST[j + gap];
           j -= gap) {
        std::swap(baseRoster.CommonBaseST[j], baseRoster.CommonBaseST[j + gap]);
        swap_char(j, j + gap);
      }
    }
  }
  return set_base_chrs();
}

// Gives every slot its own index as key, which is the order that set_commonchrs later restores.
void make_commonchrs() {
  std::iota(std::begin(baseRoster.CommonBaseST), std::end(baseRoster.CommonBaseST), 0);
}

bool holdsBaseOrGate(int x, int z) {
  const auto holds = [&](bool present, const GroundPoint& panel) {
    return present && cellAt(panel.x) == x && cellAt(panel.z) == z;
  };
  return holds(comd.basePresent, comd.basePos) || holds(comd.gatePresent, comd.gatePos) ||
         holds(comd.gate2Present, comd.gate2Pos) || holds(comd.gate3Present, comd.gate3Pos) ||
         holds(comd.gate4Present, comd.gate4Pos);
}

// Cells without ground and cells under the base panel or a gate read as blocked, whatever the
// reach search stored for them. The others are looked up row by row, z first.
int get_apos2(int x, int z) {
  if (!GetCube(kMainLayer, x, z) || holdsBaseOrGate(x, z)) return kBlockedCell;
  return reachSearch.apos[z * kMapCells + x];
}
