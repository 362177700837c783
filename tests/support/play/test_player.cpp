/*
 * Plays battles by reading the game's global state and answering with button presses. A turn hands
 * each unit its orders: it moves first, to a cell picked by cost, then casts or strikes, and
 * members waiting in the base are sent out afterwards. Most steps expect a certain mode on entry,
 * either the field cursor or an open unit menu, and give up when the expected screen does not
 * open. Control is waited for between steps, since a battle may be decided in the middle of a
 * turn; that wait returns false then, and the loops stop on it.
 */
#include "support/play/test_player.h"

#include <algorithm>
#include <span>
#include <string>
#include <tuple>

#include "game/battle/ai/attack_maps.h"
#include "game/battle/ai/planner.h"
#include "game/battle/battle_state.h"
#include "game/battle/menu/base_panel.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/skills.h"
#include "game/rules/world_camera.h"
#include "game/script/script.h"
#include "game/units/apply_result.h"
#include "game/units/effects/popups.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/scene_objects.h"
#include "records/formats/map.h"
#include "records/tables/skills.h"
#include "shell/game_mode.h"

namespace test {
namespace {

/// Frames that a whole enemy phase may take.
constexpr int kLongestWait = 30'000;
/// What a cell from which no way leads to the goal costs, on top of the straight distance.
constexpr int kDetour = 200;

// Leaving for a room or a hidden stage counts as a win too, so a party that goes out by such a way
// has not failed.
bool isWon() {
  return battleMode.Amode == amode::kVictory || battleMode.Amode == amode::kAfterVictory ||
         battleMode.Amode == amode::kRoomEvent || battleMode.Amode == amode::kEnterHiddenStage;
}

// An empty field alone is not a defeat: nobody may be left in the base either, and the scripted
// mode must have begun.
bool isWipedOut() {
  return sideCounts.Npcs[kSidePlayer] + comd.unitsInBase == 0 &&
         battleMode.Amode == amode::kScripted;
}

// Leaving the battle's game mode decides it as well, so waiting loops end even when no victory or
// defeat mode is seen.
bool isDecided() {
  return Mmode != game_mode::kBattle || isWon() || battleMode.Amode == amode::kGameOver ||
         isWipedOut();
}

// The field mode alone does not mean that input is taken. Messages, locked keys, talks, shots,
// chains, combos and a cursor still moving must all be over as well.
bool hasControl() {
  return battleMode.Amode == amode::kField && !MES_HIDE && !KEYstop && !script.talkOpen &&
         sharedClocks.Pcombt == 0 && shots.ShotNum == 0 && geoChainQueue.GEOchrs == 0 &&
         combo.ATcomb_b <= 0 && sceneObjects.Bcp.moveFrames == 0 && sceneObjects.MAProtT == 0 &&
         sceneObjects.MAPzoomT == 0;
}

// Under victory rule 1 the units of side 3 are the ones to beat, so walking, striking and casting
// all aim at them instead of the enemy side.
std::vector<int> foes() { return unitsOf(comd.victoryRule == 1 ? 3 : kSideEnemy); }

// Range, height and line must all allow the blow. The height difference is cut to a whole number
// first, so 1.9 counts as 1, and a gun fires only along its own row or column.
bool reaches(const CHARACTER& unit, Cell from, Cell to) {
  const int range = distance(from, to);
  const bool inLine = from.x == to.x || from.z == to.z;
  const float drop = groundOfCell(to.x, to.z).y - groundOfCell(from.x, from.z).y;
  return range <= unit.status->reach && weaponBridges(range, static_cast<int>(drop)) &&
         (inLine || unit.status->weaponType != kWeaponGun);
}

/// The cells on which the unit of the last reach search may end its move, its own first.
std::vector<Cell> stopsOf(const CHARACTER& unit) {
  std::vector<Cell> stops{cellOf(unit)};
  for (int i = 0; i < reachSearch.aposs; ++i) {
    const Cell cell{reachSearch.aposx[i], reachSearch.aposz[i]};
    const bool inRange = reachSearch.apos2[panelIndex(cell.x, cell.z)] <= moveRangeOnPanel(unit);
    if (inRange && isOpenGround(cell.x, cell.z)) stops.push_back(cell);
  }
  // The base stays clear because members can be sent out only while nobody stands on it. This also
  // removes the own cell of a unit standing there, so the list may come out empty.
  if (comd.basePresent) std::erase(stops, baseCell());
  return stops;
}

/// A gate ends the floor as soon as a unit stands on it, so only a unit bound for it may stop
/// there.
void keepOffGates(std::vector<Cell>& stops, const std::vector<Cell>& goals) {
  const auto keepOff = [&](bool present, const GroundPoint& gate) {
    const Cell cell{cellAt(gate.x), cellAt(gate.z)};
    if (present && !std::ranges::count(goals, cell)) std::erase(stops, cell);
  };
  keepOff(comd.gatePresent, comd.gatePos);
  keepOff(comd.gate2Present, comd.gate2Pos);
  keepOff(comd.gate3Present, comd.gate3Pos);
  keepOff(comd.gate4Present, comd.gate4Pos);
}

// Units of other sides block the way, while the party's own do not. Distances run to the goals,
// within what the unit's jump height allows.
WalkingDistances waysAroundStrangers(const CHARACTER& unit, const std::vector<Cell>& goals) {
  std::vector<Cell> strangers;
  for (const CHARACTER& other : Bchr) {
    if (isPickable(other) && other.side != kSidePlayer) strangers.push_back(cellOf(other));
  }
  return {goals, static_cast<float>(unit.jumpHeight), strangers};
}

/// The symbols and chests in the unit's reach, when no way leads past them to a foe.
std::vector<int> thingsInTheWay(const CHARACTER& unit) {
  std::vector<Cell> goals;
  for (const int foe : foes()) goals.push_back(cellOf(Bchr[foe]));
  const WalkingDistances ways = waysAroundStrangers(unit, goals);
  // While any way to a foe is open the answer is empty, so no blow is wasted on scenery that can
  // be walked round.
  if (ways.from(cellOf(unit)) != WalkingDistances::kCutOff) return {};
  std::vector<int> things(attackTargets.ATsel, attackTargets.ATsel + attackTargets.ATs);
  std::erase_if(things, [](int other) { return !isScenery(Bchr[other]); });
  return things;
}

/// Where it can strike the weakest foe, or else as near to a goal as it gets.
Cell bestStop(const CHARACTER& unit, const std::vector<Cell>& goals, bool seeksFight) {
  // Costs compare the weakest foe's HP first and the way second. A stop reaching a foe with 12 HP
  // beats one reaching 30 HP, whatever the way. With no foe in reach the HP part is INT64_MAX,
  // which sorts last.
  const WalkingDistances ways = waysAroundStrangers(unit, goals);
  const auto cost = [&](Cell stop) {
    std::int64_t weakest = INT64_MAX;
    for (const int foe : seeksFight ? foes() : std::vector<int>{}) {
      if (!reaches(unit, stop, cellOf(Bchr[foe]))) continue;
      weakest = std::min<std::int64_t>(weakest, Bchr[foe].status->hp);
    }
    int way = ways.from(stop);
    // This caps the cost of a stop that is cut off: at a straight distance of 5 it costs 205, so a
    // real walk of 40 is preferred. Without the cap, stops that are cut off could not be ranked by
    // nearness.
    for (const Cell goal : goals) way = std::min(way, kDetour + distance(stop, goal));
    // With a foe in reach, farther is safer.
    return std::tuple(weakest, weakest == INT64_MAX ? way : -way);
  };
  std::vector<Cell> stops = stopsOf(unit);
  keepOffGates(stops, seeksFight ? std::vector<Cell>{} : goals);
  // Of equal costs the first wins, and the unit's own cell heads the list when it is there, so a
  // unit does not walk without gain.
  return stops.empty() ? cellOf(unit) : std::ranges::min(stops, {}, cost);
}

/// Whom a skill of the category is best spent on, the neediest first.
std::vector<int> candidatesFor(int category) {
  // A category other than spell or heal yields nobody, and the caller then passes over that skill.
  // Allies count as wounded at half their HP or less, rounded down: with a maximum of 25, an ally
  // at 12 stays and one at 13 is dropped.
  std::vector<int> units;
  if (category == kSkillSpell) units = foes();
  if (category == kSkillHeal) {
    units = unitsOf(kSidePlayer);
    std::erase_if(units, [](int ally) {
      return Bchr[ally].status->hp > Bchr[ally].status->stats[kStatHp] / 2;
    });
  }
  std::ranges::stable_sort(units, {}, [](int unit) { return Bchr[unit].status->hp; });
  return units;
}

int reachOfSpell(const STATUS& caster, int slot) {
  // The call leaves the reach in the global INT2, so it must be read before anything else
  // overwrites it.
  getMGwh(&caster, caster.skillLevels[slot]);
  return INT2;
}

/// The first row of the base list that can be sent out, or the one of the highest level; or -1.
int readyMemberRow(bool strongest) {
  int chosen = -1;
  for (int row = 0; row < baseRoster.Bcn; ++row) {
    const STATUS& member = comd.roster[baseRoster.Bch[row]];
    if (member.side != kSidePlayer || member.savedActState == kActed) continue;
    if (!strongest) return row;
    // Only a higher level replaces the choice, so for levels 7, 9 and 9 the result is row 1, the
    // earlier of the two equals.
    if (chosen < 0 || member.level > comd.roster[baseRoster.Bch[chosen]].level) chosen = row;
  }
  return chosen;
}

// False as well when the stage has no base. A unit of any side standing on the cell blocks it.
bool isBaseFree() {
  const auto standsOnBase = [](const CHARACTER& unit) {
    return isPickable(unit) && cellOf(unit) == baseCell();
  };
  return comd.basePresent && std::ranges::none_of(Bchr, standsOnBase);
}

}  // namespace

Cell stopForAttack(int unit) {
  std::vector<Cell> goals;
  for (const int foe : foes()) goals.push_back(cellOf(Bchr[foe]));
  return bestStop(Bchr[unit], goals, true);
}

pad::Bits buttonToward(Cell from, Cell to) {
  constexpr pad::Bits kButtons[] = {pad::kDown, pad::kLeft, pad::kUp, pad::kRight};
  // The x difference is closed first and z only after it. Equal cells fall through to
  // kTowardHighZ, so a caller must check for arrival before asking.
  const MapDirection direction = to.x != from.x  ? (to.x < from.x ? kTowardLowX : kTowardHighX)
                                 : to.z < from.z ? kTowardLowZ
                                                 : kTowardHighZ;
  int heading = static_cast<int>(kRadiansToDegrees * BWadm.ang[kYaw]);
  if (heading < 0) heading += 360;
  // The camera's quarter turn and the cursor scheme shift the index into kButtons, and & 3 wraps
  // it, negatives included. At heading 60 the quarter is 90 / 90 = 1, so direction 1 gives index
  // 0, kDown; with a nonzero scheme it gives -1 & 3 = 3, kRight.
  return kButtons[(direction - (heading + 30) / 90 - (comd.cursorScheme != 0)) & 3];
}

bool TestPlayer::fight(int maxTurns) {
  for (int turn = 0; awaitControl(); ++turn) {
    // Checked only once control has come back, so a battle decided during the last allowed turn
    // still counts.
    if (turn == maxTurns) play_.giveUp("the battle does not end");
    playTurn();
  }
  return won();
}

bool TestPlayer::huntDown(int unit, int maxTurns) {
  // The unit may have just been sent out, with its menu still open.
  for (int turn = 0; battleMode.Amode == amode::kUnitMenu || awaitControl(); ++turn) {
    if (turn == maxTurns) play_.giveUp("the hunt does not end");
    const int foe = nearestFoe(unit);
    if (battleMode.Amode != amode::kUnitMenu) select(unit);
    approach(unit, cellOf(Bchr[foe]));
    if (distance(cellOf(Bchr[unit]), cellOf(Bchr[foe])) == 1) {
      if (battleMode.Amode != amode::kUnitMenu) select(unit);
      attack(foe);
      execute();
    } else if (battleMode.Amode == amode::kUnitMenu) {
      // Out of range, the open menu has to be closed, or the turn could not be ended from the
      // field.
      play_.press(pad::kCancel);
    }
    if (awaitControl()) endTurn();
  }
  return won();
}

// Only defeat is ruled out here, so the answer is also true while a battle is still running.
bool TestPlayer::won() const { return battleMode.Amode != amode::kGameOver && !isWipedOut(); }

void TestPlayer::playTurn() {
  for (const int unit : unitsOf(kSidePlayer)) {
    if (!awaitControl()) return;
    // The list of units was taken at the start of the turn, and some may have fallen or left
    // since.
    if (!isPickable(Bchr[unit]) || Bchr[unit].status->hp <= 0) continue;
    select(unit);
    giveOrders(unit);
  }
  // Each round needs a free base: a member who does not step off it ends the sending for this
  // turn.
  while (awaitControl() && comd.unitsInBase > 0 && isBaseFree() &&
         stageStatistics.StageUnitUess < sendsAtMost) {
    moveCursorTo(baseCell());
    play_.press(pad::kConfirm);
    // The list is opened once just to read its rows, then closed, because deploy starts from the
    // field cursor and opens it again.
    const int row = battleMode.Amode == amode::kBaseList ? readyMemberRow(sendsStrongestFirst) : -1;
    if (battleMode.Amode == amode::kBaseList) play_.press(pad::kCancel);
    if (row < 0) break;
    giveOrders(deploy(row));
  }
  if (awaitControl()) endTurn();
}

void TestPlayer::collectSpoils() {
  play_.pressUntil(pad::kConfirm, "the prizes are paid",
                   [] { return battleMode.Amode != amode::kVictory; });
  play_.waitUntil("the way on is decided", [] { return battleMode.Amode != amode::kAfterVictory; });
}

bool TestPlayer::awaitControl() {
  // Twice, because a victory or a chain is noticed a frame after the cursor comes back.
  for (int waited = 0, calm = 0; calm < 2; ++waited) {
    if (isDecided()) return false;
    if (waited == kLongestWait) play_.giveUp("the player's turn does not come");
    if (script.talkOpen) play_.press(pad::kConfirm);
    play_.wait();
    // Any frame without control starts the count anew, so the two calm frames must follow each
    // other directly.
    calm = hasControl() ? calm + 1 : 0;
  }
  return true;
}

void TestPlayer::moveCursorTo(Cell cell) {
  for (int steps = 0;; ++steps) {
    play_.waitUntil("the cursor rests", [] { return sceneObjects.Bcp.moveFrames == 0; });
    // Arrival is tested only with the cursor at rest, and before the next press, so it does not
    // overshoot.
    if (cellOf(sceneObjects.Bcp) == cell) return play_.wait();
    if (steps > 2 * kMapCells) play_.giveUp("the cursor does not get there");
    play_.press(buttonToward(cellOf(sceneObjects.Bcp), cell));
  }
}

void TestPlayer::lift(int lifter) {
  moveCursorTo(cellOf(Bchr[lifter]));
  play_.press(pad::kLiftOrThrow);
  if (Bchr[lifter].carryIdx < 0) play_.giveUp("nothing is lifted");
}

void TestPlayer::aimThrow(int thrower, Cell cell) {
  const CHARACTER& unit = Bchr[thrower];
  moveCursorTo(cellOf(unit));
  play_.press(pad::kLiftOrThrow);
  expectMode(amode::kThrowAim, "the throw's aim");
  const Cell from = cellOf(unit);
  // Facing comes before distance, since the buttons for the length run along the line to the cell.
  // The unit is held by reference, so each check sees its current facing.
  play_.pressUntil(
      buttonToward(from, cell), "the thrower faces the cell",
      [&] { return wrapDegrees(unit.facing - getMU(cell.x, cell.z, from.x, from.z)) == 0; }, 120);
  const int length = distance(from, cell);
  const bool farther = unit.throwDistance < length;
  play_.pressUntil(
      farther ? buttonToward(from, cell) : buttonToward(cell, from), "the throw's distance",
      [&] { return unit.throwDistance == length; }, 120);
  play_.wait(15);
}

void TestPlayer::select(int unit) {
  moveCursorTo(cellOf(Bchr[unit]));
  play_.press(pad::kConfirm);
  expectMode(amode::kUnitMenu, "the unit menu");
}

int TestPlayer::deploy(int row) {
  moveCursorTo(baseCell());
  play_.press(pad::kConfirm);
  expectMode(amode::kBaseList, "the base list");
  // The row under the cursor is the sum of both fields, so neither may be compared alone.
  play_.pressUntil(pad::kDown, "the member's row",
                   [row] { return baseListCursor.basey + baseListCursor.basey_ == row; });
  play_.press(pad::kConfirm);
  expectMode(amode::kUnitMenu, "the menu of the unit sent out");
  return unitSelection.Schr;
}

void TestPlayer::execute() {
  // Waiting for the field mode to end first matters: otherwise awaitControl could take the calm
  // frames before the queue starts for its end.
  play_.pressUntil(pad::kExecute, "the queue runs",
                   [] { return battleMode.Amode != amode::kField; });
  awaitControl();
}

void TestPlayer::endTurn() {
  play_.pressUntil(pad::kEndTurn, "the turn ends",
                   [] { return battleMode.Amode != amode::kField; });
  awaitControl();
}

void TestPlayer::choose(Command command) {
  // The enumerator's value is the menu row, so the order of Command must match the menu's.
  const int row = static_cast<int>(command);
  play_.pressUntil(pad::kDown, "the command's row", [row] { return unitSelection.mny == row; });
  play_.press(pad::kConfirm);
}

void TestPlayer::walkTo(Cell cell) {
  if (battleMode.Amode != amode::kMoveTarget) choose(Command::kMove);
  expectMode(amode::kMoveTarget, "the move range");
  moveCursorTo(cell);
  play_.press(pad::kConfirm);
  play_.waitUntil("the walk ends", [] { return battleMode.Amode != amode::kWalk; });
  // Still being in the target mode means that no walk took place, as the cell was not accepted.
  if (battleMode.Amode == amode::kMoveTarget) play_.giveUp("the move was refused");
  awaitControl();
}

void TestPlayer::attack(int target) {
  if (battleMode.Amode != amode::kAttackTarget) choose(Command::kAttack);
  expectMode(amode::kAttackTarget, "the list of targets");
  play_.pressUntil(pad::kDown, "the target", [target] {
    return attackTargets.ATsel[listCursor.sy + listCursor.sy_] == target;
  });
  play_.press(pad::kConfirm);
  awaitControl();
}

bool TestPlayer::cast(int row, Cell cell) {
  // The game may skip any of these screens, so each is answered only if it is open. Back on the
  // field, the skill has been queued; in any other mode it was refused, and cancelling returns to
  // the unit menu for another try.
  choose(Command::kSkill);
  if (battleMode.Amode == amode::kSkillList) {
    play_.pressUntil(pad::kDown, "the skill's row",
                     [row] { return skillCursor.mgy + skillCursor.mgy_ == row; });
    play_.press(pad::kConfirm);
  }
  if (battleMode.Amode == amode::kSkillSize) play_.press(pad::kConfirm);
  if (battleMode.Amode == amode::kSkillArea) {
    moveCursorTo(cell);
    play_.press(pad::kConfirm);
  }
  if (battleMode.Amode == amode::kField) return awaitControl();
  play_.pressUntil(pad::kCancel, "the unit menu",
                   [] { return battleMode.Amode == amode::kUnitMenu; });
  return false;
}

void TestPlayer::approach(int unit, Cell goal) { moveToward(unit, goal); }

/// From the unit's menu back to the field cursor.
void TestPlayer::giveOrders(int unit) {
  // Later lines override earlier ones: a deep gate goes before a room, and a room before the
  // ordinary gate. If no wanted gate is present, the unit heads for the enemy.
  std::optional<Cell> gate;
  if (headsForGate && comd.gatePresent) gate = {cellAt(comd.gatePos.x), cellAt(comd.gatePos.z)};
  if (headsForRoom && comd.gate2Present) gate = {cellAt(comd.gate2Pos.x), cellAt(comd.gate2Pos.z)};
  if (headsForDeepGate && comd.gate3Present)
    gate = {cellAt(comd.gate3Pos.x), cellAt(comd.gate3Pos.z)};
  moveToward(unit, gate);
  // The menu may be gone after the move, as when the unit left by a gate. A blow follows only if
  // no spell was cast.
  if (battleMode.Amode == amode::kUnitMenu && !(usesSpells && castIfAble(unit))) strikeIfAble(unit);
}

/// Without a goal, toward the enemy.
void TestPlayer::moveToward(int unit, const std::optional<Cell>& goal) {
  choose(Command::kMove);
  if (battleMode.Amode != amode::kMoveTarget) return;
  // The move range must be on the screen by now, because the possible stops come from the game's
  // latest reach search.
  const Cell stop = goal ? bestStop(Bchr[unit], {*goal}, false) : stopForAttack(unit);
  if (stop == cellOf(Bchr[unit])) return play_.press(pad::kCancel);
  walkTo(stop);
  // A walk ends on the field cursor, so the menu is opened again for the action, unless the battle
  // is over or the unit is no longer there.
  if (!isDecided() && isPickable(Bchr[unit])) select(unit);
}

/// The end of the list comes first: the stronger spells are there.
bool TestPlayer::castIfAble(int unit) {
  const STATUS& caster = *Bchr[unit].status;
  short slots[kMaxSkills];
  for (int row = get_magics(&caster, slots, 0) - 1; row >= 0; --row) {
    const int skillId = caster.skillIds[slots[row]];
    const stcMagicDat* spell = MAGICgetAD(skillId);
    // Skills without data, with another shape, or costing more SP than is left are passed over
    // before any button is pressed.
    if (!spell || spell->shape != 0 || get_magicsp(&caster, skillId, 1) > caster.sp) continue;
    for (const int target : candidatesFor(spell->category)) {
      const bool inReach =
          panelDistance(Bchr[unit], Bchr[target]) <= reachOfSpell(caster, slots[row]);
      if (!inReach || !cast(row, cellOf(Bchr[target]))) continue;
      execute();
      return true;
    }
  }
  return false;
}

/// At once, so that the next unit does not waste its blow on the fallen.
void TestPlayer::strikeIfAble(int unit) {
  std::vector<int> targets = foes();
  // Only foes that the game itself lists as targets stay, so the later search through that list
  // can find the chosen one.
  std::erase_if(targets, [](int foe) {
    return !std::ranges::count(std::span(attackTargets.ATsel, attackTargets.ATs), foe);
  });
  if (targets.empty()) targets = thingsInTheWay(Bchr[unit]);
  if (!targets.empty() && Bchr[unit].actState == kNotActed) choose(Command::kAttack);
  // Without a target, or after the unit has acted, the attack list is not open, and cancelling
  // leaves the unit's menu.
  if (battleMode.Amode != amode::kAttackTarget) return play_.press(pad::kCancel);
  attack(std::ranges::min(targets, {}, [](int foe) { return Bchr[foe].status->hp; }));
  execute();
}

void TestPlayer::expectMode(int mode, std::string_view what) {
  if (battleMode.Amode != mode) play_.giveUp(std::string(what) + " did not open");
}

}  // namespace test
