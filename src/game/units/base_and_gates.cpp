/*
 * Puts the models of the base panel and four gates on the map and runs them while they are there.
 * The Set functions share place(), which loads a model and stands it in the middle of a cell; the
 * Job functions then run it each frame if its campaign flag is set and the object is visible. The
 * second gate alone decides for itself whether it appears, from the explored item's residents, the
 * floor and a draw.
 */
#include "game/units/base_and_gates.h"

#include <algorithm>

#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/world_camera.h"
#include "game/units/objects/model_slots.h"
#include "game/units/scene_objects.h"
#include "library/random.h"
#include "records/ids/flags.h"
#include "records/ids/habits.h"

namespace {

constexpr int kGateModel = 253;
constexpr int kBasePanelModel = 254;
constexpr int kCourtPalette = 1;
constexpr int kSecondExitPalette = 2;
constexpr int kFloorsBetweenSecondExits = 3;

// Releases what the object held before loading, so it can be called again for an object already
// placed. The ground height is taken at the cell's middle, where the model stands.
void place(AO& object, int model, int cornerX, int cornerZ) {
  object.destroy_();
  object.set_3dobjfile(model, &BWadm);
  const float x = cornerX + kCellSize / 2;
  const float z = cornerZ + kCellSize / 2;
  object.groundY = get_hy(x, z, kAnyLayer);
  object.moveto(x, object.groundY, z, 0);
  object.set_panelpos();
  applyModelRotation(object);
}

void openSecondGate(int x, int z, int palette) {
  comd.gate2Present = 1;
  place(sceneObjects.Gate2, kGateModel, x, z);
  // After place(), which loads the model that the palette is for.
  sceneObjects.Gate2.setpal(palette);
}

bool courtSitsOnThisFloor() {
  const ITEM& item = comd.exploredItem;
  if (comd.floor == item.courtFloor) return false;
  return std::ranges::any_of(item.habits, [](const HABIT& resident) {
    // The remainder is doubled, and floors count from 0 here: a witness whose value leaves 5
    // matches floor 9. An even comd.floor cannot match.
    return resident.type == habit::kWitness && resident.value % kSubduedBonus * 2 == comd.floor + 1;
  });
}

bool drawSecondExit() {
  if (f_get(flag::kForceChance)) return true;
  // Floors 9, 19, 29 and so on, counted from 0. The forced chance above passes over this test and
  // the spacing.
  const bool bossFloor = comd.floor % 10 == 9;
  if (bossFloor || comd.floorsSinceGate2 < kFloorsBetweenSecondExits) return false;
  return Frandom(100) <= (comd.floor <= 50 ? 40 : 50);
}

void run(AO& object, bool present) {
  if (present && object.visible) object.job_(&BWadm, 0);
}

}  // namespace

void SetBasePanel(int x, int z) { place(sceneObjects.Base, kBasePanelModel, x, z); }

int SetGatePanel(int x, int z) {
  if (comd.floor == kLastTutorialFloor && f_get(flag::kItemWorldTutorial) &&
      f_get(flag::kTutorialEndsOnThirdFloor)) {
    // Clearing the flag keeps JobGatePanel from running the gate. The other branch leaves the flag
    // to the caller.
    comd.gatePresent = 0;
  } else {
    place(sceneObjects.Gate, kGateModel, x, z);
  }
  return 1;
}

int SetGate2Panel(int x, int z) {
  if (courtSitsOnThisFloor()) {
    comd.courtGate = 1;
    openSecondGate(x, z, kCourtPalette);
  }
  // A 1 does not prove that a gate was placed: the tutorial returns here without one, and so does
  // a call that finds courtGate already set.
  if (comd.courtGate || f_get(flag::kItemWorldTutorial)) return 1;
  if (!drawSecondExit()) return 0;
  // Starts the spacing anew; a gate to the court leaves the count as it was.
  comd.floorsSinceGate2 = 0;
  openSecondGate(x, z, kSecondExitPalette);
  return 1;
}

void SetGate3Panel(int x, int z) { place(sceneObjects.Gate3, kGateModel, x, z); }

void SetGate4Panel(int x, int z) {
  place(sceneObjects.Gate4, kGateModel, x, z);
  sceneObjects.Gate4.setpal(kSecondExitPalette);
}

void JobBasePanel() { run(sceneObjects.Base, comd.basePresent); }
void JobGatePanel() { run(sceneObjects.Gate, comd.gatePresent); }
void JobGate2Panel() { run(sceneObjects.Gate2, comd.gate2Present); }
void JobGate3Panel() { run(sceneObjects.Gate3, comd.gate3Present); }
void JobGate4Panel() { run(sceneObjects.Gate4, comd.gate4Present); }

void DestroyBasePanel() { sceneObjects.Base.destroy_(); }
void DestroyGatePanel() { sceneObjects.Gate.destroy_(); }
void DestroyGate2Panel() { sceneObjects.Gate2.destroy_(); }
void DestroyGate3Panel() { sceneObjects.Gate3.destroy_(); }
void DestroyGate4Panel() { sceneObjects.Gate4.destroy_(); }
