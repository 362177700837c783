// The steps of play_steps.h that take place in town.
#include <algorithm>
#include <cmath>

#include "game/rules/world_camera.h"
#include "game/script/script.h"
#include "game/script/talk/talk_state.h"
#include "game/town/stage_gate.h"
#include "game/town/town.h"
#include "game/town/walk/residents.h"
#include "game/units/effects/popups.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "shell/game_mode.h"
#include "support/play/board.h"
#include "support/play/play_steps.h"

namespace test {
namespace {

constexpr int kGatekeeper = 2904;
constexpr int kMasterOfCeremonies = 3781;
/// The highest step that the leader takes without a jump.
constexpr float kStepUp = 6;

bool takesInput() { return !script.talkOpen && script.runningEvents == 0 && !KEYstop && !MES_HIDE; }

/// Presses confirm only while a talk is open, so that nothing is chosen by accident. `eachPage`
/// is called before each press, and may take frames.
void readUntil(Play& play, std::string_view goal, const std::function<bool()>& reached,
               const std::function<void()>& eachPage = {}) {
  for (int waited = 0; !reached(); ++waited) {
    if (waited == 10 * Play::kPatience) play.giveUp("waited in vain for: " + std::string(goal));
    if (script.talkOpen && eachPage) eachPage();
    // The page may have been the talk's last.
    if (script.talkOpen) play.press(pad::kConfirm);
    play.wait();
  }
}

/// The direction buttons that lead the leader most nearly toward the middle of the cell.
pad::Bits buttonsToward(Cell cell) {
  const float dx = middleOfCell(cell.x) - sceneObjects.Bcp.pos.x;
  const float dz = middleOfCell(cell.z) - sceneObjects.Bcp.pos.z;
  const float yaw = BWadm.ang[kYaw];
  const float right = dx * std::cos(yaw) - dz * std::sin(yaw);
  const float down = -dx * std::sin(yaw) - dz * std::cos(yaw);
  const float least = 0.38f * std::hypot(right, down);
  return (right > least ? pad::kRight : 0) | (right < -least ? pad::kLeft : 0) |
         (down > least ? pad::kDown : 0) | (down < -least ? pad::kUp : 0);
}

/// One frame. False when the leader did not move.
bool walkToward(Play& play, Cell cell) {
  const WorldPos before = sceneObjects.Bcp.pos;
  const pad::Bits buttons = buttonsToward(cell);
  play.hold(buttons);
  play.wait();
  play.release(buttons);
  return std::hypot(sceneObjects.Bcp.pos.x - before.x, sceneObjects.Bcp.pos.z - before.z) > 0.1f;
}

std::vector<Cell> residentCells() {
  std::vector<Cell> cells;
  for (const CHARACTER& unit : Bchr) {
    if (unit.active) cells.push_back(cellOf(unit));
  }
  return cells;
}

/// Steps the leader along the way until `reached` holds.
void walkUntil(Play& play, const WalkingDistances& ways, std::string_view goal,
               const std::function<bool()>& reached) {
  for (int frame = 0; !reached(); ++frame) {
    if (frame == Play::kPatience) play.giveUp("the leader does not reach " + std::string(goal));
    if (walkToward(play, ways.stepFrom(cellOf(sceneObjects.Bcp)))) continue;
    // Caught on a corner, which the middle of the cell is clear of.
    for (int step = 0; step < 4; ++step) walkToward(play, cellOf(sceneObjects.Bcp));
  }
}

}  // namespace

void walkUpToUnit(Play& play, int resident) {
  const WalkingDistances ways({cellOf(Bchr[resident])}, kStepUp, residentCells());
  walkUntil(play, ways, "the resident", [=] { return residentNearLeader() == resident; });
  play.wait(10);
}

void reachTown(Play& play, const std::function<void()>& eachPage) {
  readUntil(
      play, "the leader can walk",
      [] {
        return Mmode == game_mode::kTown && townState.visit.Tmode == town_mode::kWalk &&
               takesInput();
      },
      eachPage);
  play.wait(2);
  if (!takesInput()) reachTown(play, eachPage);
}

void walkUpTo(Play& play, int classId) {
  reachTown(play);
  const int resident = unitOfClass(classId);
  if (resident == kNoUnit) play.giveUp("nobody of class " + std::to_string(classId) + " is here");
  walkUpToUnit(play, resident);
}

void talkTo(Play& play, int classId) {
  walkUpTo(play, classId);
  play.pressUntil(
      pad::kConfirm, "the resident answers", [] { return !takesInput(); }, 60);
}

bool walkOnto(Play& play, int x, int z) {
  const Cell goal{x, z};
  // The leader may stand in a resident's cell, up against them.
  std::vector<Cell> others = residentCells();
  std::erase(others, cellOf(sceneObjects.Bcp));
  const WalkingDistances ways({goal}, kStepUp, others);
  if (ways.from(cellOf(sceneObjects.Bcp)) == WalkingDistances::kCutOff) return false;
  walkUntil(play, ways, "the cell", [&] {
    return cellOf(sceneObjects.Bcp) == goal &&
           std::abs(sceneObjects.Bcp.pos.x - middleOfCell(x)) < 2 &&
           std::abs(sceneObjects.Bcp.pos.z - middleOfCell(z)) < 2;
  });
  play.wait(2);
  return true;
}

void walkToward(Play& play, int x, int z, int frames) {
  while (frames-- > 0) walkToward(play, Cell{x, z});
}

void backOutToTown(Play& play) {
  const auto walks = [] {
    return Mmode == game_mode::kTown && townState.visit.Tmode == town_mode::kWalk;
  };
  // The cancel that leaves a facility may reach the town, and the leader jumps.
  const auto landed = [] { return sceneObjects.Bcp.pos.y == sceneObjects.Bcp.groundY; };
  for (int waited = 0; !(walks() && takesInput() && landed()); ++waited) {
    if (waited == 10 * Play::kPatience) play.giveUp("the leader does not walk again");
    if (script.talkOpen) {
      play.press(script.talk.mode == TalkMode::kChoice ? pad::kCancel : pad::kConfirm);
    } else if (!walks() && takesInput()) {
      play.press(pad::kCancel);
    }
    play.wait();
  }
  play.wait(2);
}

void startBrawl(Play& play) {
  talkTo(play, kMasterOfCeremonies);
  play.pressUntil(
      pad::kConfirm, "the brawl", [] { return Mmode == game_mode::kBattle; }, 600);
}

void openHiddenPaths(Play& play) {
  reachTown(play);
  talkTo(play, kGatekeeper);
  play.waitUntil("Osric's question",
                 [] { return script.talkOpen && script.talk.mode == TalkMode::kChoice; });
  play.press(pad::kDown);
  play.press(pad::kConfirm);
  play.waitUntil("the hidden paths", [] {
    return Mmode == game_mode::kStageGate && !script.talkOpen && script.runningEvents == 0;
  });
  play.wait(20);
}

void askGatekeeper(Play& play, int answer, const std::function<bool()>& reached,
                   const std::function<void()>& eachPage) {
  readUntil(play, "the town", [] { return Mmode == game_mode::kTown && takesInput(); });
  talkTo(play, kGatekeeper);
  bool answered = false;
  readUntil(play, "what the gatekeeper's answer leads to", reached, [&] {
    if (eachPage) eachPage();
    if (answered || !script.talkOpen || script.talk.mode != TalkMode::kChoice) return;
    answered = true;
    for (int step = 0; step < answer; ++step) play.press(pad::kDown);
  });
}

void enterStage(Play& play, int stageId, const std::function<void()>& eachPage) {
  const auto atGate = [] { return Mmode == game_mode::kStageGate && takesInput(); };
  readUntil(play, "the town or the gate", [&] { return atGate() || Mmode == game_mode::kTown; });
  if (!atGate()) talkTo(play, kGatekeeper);
  // A hidden stage is listed at the gate's hidden paths, which the gatekeeper offers as his second
  // answer once the party knows of any; the first is the road.
  const bool hidden = stageId % 100 >= 10;
  bool answered = false;
  readUntil(play, "the gate", [&] {
    if (!answered && script.talkOpen && script.talk.mode == TalkMode::kChoice) {
      answered = true;
      if (hidden) play.press(pad::kDown);
    }
    return atGate();
  });

  if (gateStageUnderCursor() != 0) play.press(pad::kCancel);
  const int area = stageId / 100 - 1;
  play.pressUntil(pad::kDown, "the area", [=] { return gateAreaUnderCursor() == area; });
  play.press(pad::kConfirm);
  readUntil(play, "the area's stages", [&] { return atGate() && gateStageUnderCursor() != 0; });
  play.pressUntil(pad::kDown, "the stage", [=] { return gateStageUnderCursor() == stageId; });
  play.press(pad::kConfirm);
  readUntil(
      play, "the battle", [] { return Mmode == game_mode::kBattle; }, eachPage);
}

}  // namespace test
