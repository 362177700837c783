/*
 * Brings the program to its title menu, swaps the scene for an empty job and then builds floors
 * straight into the running game. startOnFloors comes first and once; clearFloor and buildFloor
 * can follow as often as wanted.
 */
#include "support/play/floors.h"

#include "game/battle/battle_state.h"
#include "game/map/floor/built_floor.h"
#include "game/map/floor/generator.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/item/creation.h"
#include "game/units/map_unit.h"
#include "library/random.h"
#include "shell/draw/fade.h"
#include "support/play/play_steps.h"

namespace test {

void startOnFloors(Play& play) {
  constexpr int kSword = 205;
  reachTitleMenu(play);
  makeNewCampaign();
  // The job has nothing to do, but starting it puts the game in its idle mode.
  runInPlaceOfScene([] {});
  set_fade(kFadeClear, 1);
  MakeItem(&comd.exploredItem, kSword, kExactRarity + 1, 0);
  floorCamera.old_IW_defaultZ = 750;
  floorCamera.old_IW_rotX = -0.5235988f;
  floorCamera.old_IW_rotY = 0.7853982f;
}

void clearFloor(int seed, int floor) {
  for (CHARACTER& unit : Bchr) {
    if (unit.active) unit.destroy();
  }
  comd.floor = floor;
  comd.floorsSinceSphere = seed % 12;
  // Seed 7 asks for no ship, seed 6 gives class 1 and seed 9 class 2, so multiples of three take
  // turns between the two kinds.
  comd.raidEventClass = seed % 3 == 0 ? 1 + seed % 2 : 0;
  shipWanted.g_iShipWork = comd.raidEventClass != 0;
  shipWanted.g_iShipKind = comd.raidEventClass == 2;
  // Seeded last, so that nothing drawn while clearing can shift the numbers that the floor is
  // built from.
  FrandomSeed(seed);
}

void buildFloor(int seed, int floor) {
  clearFloor(seed, floor);
  FixedRandomMap(&comd.exploredItem, floor);
}

}  // namespace test
