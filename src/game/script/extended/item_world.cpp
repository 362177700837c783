// The extended operations behind the item world's rooms, towns and pirates, and the bonus gauge.
#include <algorithm>
#include <vector>

#include "game/battle/battle_state.h"
#include "game/battle/stage/entry.h"
#include "game/map/floor/built_floor.h"
#include "game/map/floor/pirate_ship.h"
#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/item/creation.h"
#include "game/rules/item/resident_care.h"
#include "game/rules/tables.h"
#include "game/rules/world_camera.h"
#include "game/script/extended/gifts.h"
#include "game/script/extended/kinds.h"
#include "game/town/item_world/level_up.h"
#include "game/town/item_world/residents.h"
#include "game/town/town.h"
#include "game/units/effects/effect3d.h"
#include "game/units/grid/cells.h"
#include "game/units/objects/model_slots.h"
#include "game/units/placement.h"
#include "game/units/sound.h"
#include "game/units/stage_bonus.h"
#include "library/random.h"
#include "records/ids/habits.h"
#include "records/ids/sounds.h"
#include "shell/draw/colors.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/script_events.h"

namespace {

constexpr std::size_t kLineSize = 256;

/// The slot of the explored item that the last newcomer took.
int HabitId;

// Moves the item's level tally by the row that `sub` picks, never below zero: a tally of 2 with
// `sub` 3 would be -8 and becomes 0.
void changeItemLevels(ExtendedCall call) {
  static constexpr int kChanges[] = {10, 3, -3, -10};
  const int* change = call.rowOf(kChanges);
  if (!change) return;
  visitTally.ITstFloor = std::max(visitTally.ITstFloor + *change, 0);
  // The message is found by adding `sub` to the first id, so the four texts must have consecutive
  // ids in the order of kChanges.
  showTexts(kLongNotice, COL_Bw, text::kItemLevelsChange, text::kItemLevelsUpMuch + call.sub);
  SEplay(*change > 0 ? se::kFanfare : se::kFailure);
}

// Sets the bonus up again from the level that the stage already holds, without a new roll.
void restoreBonus(ExtendedCall) { setBonus(comd.currentStage.level, 0, 0); }

// Derives the stage's level from the explored item's rank and the floor, stores it, then rebuilds
// the bonus from it. With a roll of 4, rank 30 and floor 9 this gives 4 + 30 + 10 + 2 = 46.
void rollBonusLevel(const ExtendedCall& call, unsigned spread) {
  const int rank = comd.exploredItem.rank;
  const int level = Frandom(spread) + rank + rank / 3 + (comd.floor + 1) / 5;
  // Rank 60 alone brings 60 + 20 = 80, which is cut to 70; the lower bound keeps a rank of 0 from
  // giving level 0.
  comd.currentStage.level = static_cast<std::int16_t>(std::clamp(level, 1, 70));
  // Must follow the assignment, since it reads the level back from the stage.
  restoreBonus(call);
}

void rollHighBonus(ExtendedCall call) { rollBonusLevel(call, 7); }

// Unlike rollHighBonus, this needs an explored item; without one the level and the bonus stay as
// they are.
void rollBonus(ExtendedCall call) {
  if (comd.exploredItem.id != 0) rollBonusLevel(call, 5);
}

// Turns a scene actor's number into an index from 0. A number outside the scene's range leaves the
// earlier mark in place.
void bonusAtActor(ExtendedCall call) {
  if (call.sub < actor::kSceneFirst || call.sub > actor::kSceneLast) return;
  sceneMarks.BonusPosChr = static_cast<std::int16_t>(call.sub - actor::kSceneFirst);
}

void bonusAtNobody(ExtendedCall) { sceneMarks.BonusPosChr = kNoUnit; }

// Takes one prize at random out of the bonus table. Only entries that still hold something are
// candidates, so each call removes a prize until none is left.
void blankBonusPrize(ExtendedCall) {
  // Pointers into the table, not copies, so that the change below reaches the table itself.
  std::vector<BONUS*> prizes;
  for (BONUS& prize : std::span(bonus, kBonusPrizes)) {
    if (prize.kind != kBonusNothing) prizes.push_back(&prize);
  }
  // Leaves before the draw, which would otherwise have nothing to choose from.
  if (prizes.empty()) return;
  const int chosen = Frandom(static_cast<unsigned>(prizes.size()));
  prizes[static_cast<std::size_t>(chosen)]->kind = kBonusNothing;
}

// Puts a newcomer with value 1 into a vacant slot of the explored item, then places it on the map.
// With no vacancy nothing changes, HabitId included.
void welcomeNewcomer() {
  constexpr int kMiddleCell = 24;
  const int slot = vacantSlot(comd.exploredItem);
  if (slot < 0) return;
  HabitId = slot;
  HABIT& newcomer = comd.exploredItem.habits[slot];
  newcomer.type = habit::kNewcomer;
  newcomer.value = 1;
  newcomer.seed = drawHabitSeed();
  // Comes last because it is given the item and the slot, which must already describe the
  // newcomer.
  go_HABIT(&comd.exploredItem, HabitId, kMiddleCell, kMiddleCell, 1, 0);
}

// One scene in up to three calls, all about the resident in HabitId: it arrives, may be subdued,
// and then leaves.
void newcomer(ExtendedCall call) {
  enum { kArrive, kSubdue, kLeave };
  HABIT& resident = comd.exploredItem.habits[HabitId];
  if (call.sub == kArrive) {
    welcomeNewcomer();
  } else if (call.sub == kSubdue) {
    // Added to the value rather than replacing it, so the resident keeps its own value beneath the
    // bonus.
    resident.value += kSubduedBonus;
    showLines({64, 90}, COL_TS, GetInProgramText(text::kNewcomerSettles), nullptr);
    // A subdued resident stays for good. Otherwise clearing the type is enough to empty the slot;
    // its value and seed are left behind.
    SEplay(se::kLevelUp);
  } else if (call.sub == kLeave && !isSubdued(resident)) {
    resident.type = habit::kNone;
  }
}

// Gives an empty string for a slot out of range or a type without a table row, so the result can
// always be formatted.
const char* residentName(int slot) {
  if (slot < 0 || slot >= kMaxHabits) return "";
  const stcHabitDat* row = HJgetAD(comd.exploredItem.habits[slot].type);
  return row ? row->name : "";
}

// Announces a birth or a finished lesson in two lines, one of which is a template for the
// resident's name.
void announceResident(ExtendedCall call) {
  enum { kChild, kStudent };
  if (call.sub != kChild && call.sub != kStudent) return;
  const bool child = call.sub == kChild;
  const char* lines[] = {GetInProgramText(child ? text::kWeddingHeld : text::kLessonOver),
                         GetInProgramText(child ? text::kChildBorn : text::kStudentGrew)};
  // The name belongs in the second line, except for a student in Japanese, where it belongs in the
  // first. Being a reference, `naming` lets the formatted text replace its own template in
  // `lines`.
  const char*& naming = lines[!child && isJapanese() ? 0 : 1];
  char named[kLineSize];
  naming = formatText(named, naming, residentName(child ? townScene.ChildId : townScene.StudentId));
  showLines(kNotice, MjColb, lines[0], lines[1]);
  SEplay(se::kFanfare);
}

// The row that `sub` picks, 0 to 5, gives the first line; the second is the same for all six.
// Other numbers show nothing.
void announceBlessing(ExtendedCall call) {
  static constexpr int kBlessings[] = {text::kFirstBlessing, text::kSecondBlessing,
                                       text::kThirdBlessing, text::kFourthBlessing,
                                       text::kFifthBlessing, text::kSixthBlessing};
  const int* blessing = call.rowOf(kBlessings);
  if (!blessing) return;
  showTexts(kLongNotice, COL_Bw, *blessing, text::kBlessingReceived);
  SEplay(se::kFanfare);
}

void putShipAt(WorldPos point) {
  sceneObjects.Ship.homePos.y = point.y;
  sceneObjects.Ship.moveto(point.x, point.y, point.z, 0);
}

// Reads the position afresh from the ship's work number, so placeShip and moorShip agree on it.
WorldPos berth() {
  return {GetShipCenterPosX(shipWanted.g_iShipWork), GetShipDy(shipWanted.g_iShipWork),
          GetShipCenterPosZ(shipWanted.g_iShipWork)};
}

/// A crew without a ship has an unseen one, which marks where they land.
void placeShip(const RESULT* result) {
  const bool onFoot = comd.raidEventClass == 0;
  // A landing point comes from the action's aim, so without an action there is none. Checked
  // before the ship is touched.
  if (onFoot && !result) return;
  // With gravity or speed left over, the ship could drift from the height it is given below.
  sceneObjects.Ship.gravity = 0;
  sceneObjects.Ship.velocity.y = 0;
  if (!onFoot) return putShipAt(berth());
  const float x = result->aimX;
  const float z = result->aimZ;
  putShipAt({x, get_hy(x, z, kAnyLayer), z});
}

// Brings up the ship on the map, then gives the scene's ship object the model for its size and
// sets it at the berth.
void moorShip() {
  constexpr int kModels[] = {0, 252, 251};
  set_hyq2(shipWanted.g_iShipWork, 0);
  AppearShip(shipWanted.g_iShipWork);
  set_hyq2(shipWanted.g_iShipWork, 1);

  sceneObjects.Ship.destroy_();
  const int size = comd.raidEventClass;
  // Sizes past the end of the table fall back to the first entry: size 1 takes 252, size 2 takes
  // 251, size 3 takes 0.
  sceneObjects.Ship.set_3dobjfile(size < std::ssize(kModels) ? kModels[size] : 0, &BWadm);
  sceneObjects.Ship.shownFacing = sceneObjects.Ship.facing = 90;
  putShipAt(berth());
  // Needs the new model and the facing, so it follows both.
  applyModelRotation(sceneObjects.Ship);
  // The object may have no model slot, or a slot without an instance; then there is no priority to
  // set.
  if (sceneObjects.Ship.modelSlot && sceneObjects.Ship.modelSlot->instance)
    VelEffect_SetPriority(sceneObjects.Ship.modelSlot->instance, 0);
}

void ship(ExtendedCall call) {
  if (call.sub == 0) placeShip(call.event.result);
  if (call.sub == 1) moorShip();
}

// Formats twice: the crew's name goes into the crew template, and the result is joined to the
// attack text. An unknown crew leaves the name empty.
void announcePirates(ExtendedCall) {
  const stcPirateDat* crew = PIRATEgetAD(comd.pirateCrew);
  char name[kLineSize];
  formatText(name, GetInProgramText(text::kPirateCrewName), crew ? crew->name : "");
  char line[kLineSize];
  // Japanese runs its particle straight on from the name; a space there is drawn full width.
  formatText(line, isJapanese() ? "%s%s" : "%s %s", name, GetInProgramText(text::kPiratesAttack));
  showLines(kLongNotice, COL_Rw, line, nullptr);
}

void itemTown(ExtendedCall call) {
  enum { kFill, kSave, kRestore, kEndBattle };
  if (call.sub == kFill) SetItemTownChr();
  if (call.sub == kSave) SaveItemTownChr();
  if (call.sub == kRestore) LoadItemTownChr();
  if (call.sub == kEndBattle) Battle_Destroy();
}

void openTally(ExtendedCall) { set_Tmode(town_mode::kTally); }

constexpr ExtendedHandler kKinds[] = {
    {"change_item_levels", changeItemLevels},
    {"roll_high_bonus", rollHighBonus},
    {"roll_bonus", rollBonus},
    {"restore_bonus", restoreBonus},
    {"bonus_at_actor", bonusAtActor},
    {"bonus_at_nobody", bonusAtNobody},
    {"blank_bonus_prize", blankBonusPrize},
    {"newcomer", newcomer},
    {"announce_resident", announceResident},
    {"announce_blessing", announceBlessing},
    {"ship", ship},
    {"announce_pirates", announcePirates},
    {"item_town", itemTown},
    {"item_world_tally", openTally},
};

}  // namespace

// The table is static, so the span stays valid after the return.
ExtendedHandlers itemWorldKinds() { return kKinds; }
