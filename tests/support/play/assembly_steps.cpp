/*
 * Drives the assembly through the buttons a player would press, from the clerk's desk in town to
 * the outcome of a vote. Each step presses or waits until the game's own state shows the expected
 * cursor, mode or result, so the steps have to be called in the order in which the screens appear.
 * After a bill is chosen the vote goes one of two ways: carryTheVote sets the senators' favour and
 * returns to town, while callTheVote leaves their opinions alone and can go on into a battle.
 */
#include "support/play/assembly_steps.h"

#include <string>
#include <string_view>

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/senate/bill_choice.h"
#include "game/assembly/senate/favour.h"
#include "game/assembly/session/setup.h"
#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/tables.h"
#include "game/script/script.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "records/ids/flags.h"
#include "shell/game_mode.h"
#include "support/play/board.h"
#include "support/play/play_steps.h"

using namespace assembly;

namespace test {

void enterAssembly(Play& play, const std::function<void()>& prepare) {
  continueFrom(play, [&] {
    // Set before prepare runs, so that prepare has the last word on the flag.
    f_on(flag::kLessonsSkipped);
    // Calling an empty std::function throws, hence the test here and on the other optional
    // callbacks.
    if (prepare) prepare();
  });
  visitClerk(play);
}

void visitClerk(Play& play) {
  constexpr int kClerk = 2905;
  // The clerk is looked up among the loaded map's units, so the town must be there first.
  reachTown(play);
  const WorldPos desk = Bchr[unitOfClass(kClerk)].pos;
  // Puts the leader 8 units in front of the clerk on z, without walking there.
  sceneObjects.Bcp.moveto(desk.x, desk.y, desk.z - 8, 0);
  talkTo(play, kClerk);
  play.pressUntil(
      pad::kConfirm, "the assembly opens", [] { return Mmode == game_mode::kAssembly; }, 600);
  play.wait(60);
}

void chooseSponsor(Play& play, int slot) {
  play.pressUntil(
      pad::kDown, "the sponsor is pointed at",
      [=] { return openingCursors.chy + openingCursors.chy_ == slot; }, 600);
  play.press(pad::kConfirm);
}

void chooseBill(Play& play, int kind) {
  play.pressUntil(
      pad::kDown, "the bill is pointed at",
      [=] {
        // The cursor gives a place in the list, WSdat turns that into a row of WISHdat, and the
        // row holds the kind. The list's order therefore doesn't matter to the caller.
        return gameTables()
                   .WISHdat[assemblyState.WSdat[openingCursors.my + openingCursors.my_]]
                   .kind == kind;
      },
      600);
  play.press(pad::kConfirm);
}

void choosePetition(Play& play, int kind) {
  // The second list is itself opened by an entry of the first, and has its own cursor and tables.
  chooseBill(play, bill::kSecondList);
  play.pressUntil(
      pad::kDown, "the petition is pointed at",
      [=] {
        return gameTables()
                   .WISH2dat[assemblyState.WS2dat[keptCursors.my2 + keptCursors.my2_]]
                   .kind == kind;
      },
      600);
  play.press(pad::kConfirm);
}

bool inSession(int mode) {
  return assemblyState.visit.CMmode == assembly_mode::kSession && sessionStep.WSmode == mode;
}

void carryTheVote(Play& play, const std::function<void()>& atTheResult) {
  // A legendary senator may be announced and walk in before the chamber is free to walk.
  const auto untilIdle = [&](std::string_view goal, int mode) {
    // The mode alone is not enough: talk or a running event can still hold the chamber after the
    // mode has changed.
    for (int frame = 0; !(inSession(mode) && !script.talkOpen && script.runningEvents == 0);
         ++frame) {
      if (frame == 4 * Play::kPatience) play.giveUp("waited in vain for: " + std::string(goal));
      // Confirm is pressed on every sixth pass while talk is open; the passes between just let the
      // game run.
      if (script.talkOpen && frame % 6 == 0) {
        play.press(pad::kConfirm);
      } else {
        play.wait();
      }
    }
  };
  untilIdle("the walk", session_mode::kWalk);
  play.wait(60);
  // Favour is raised only once the walk has begun, and before the vote is called from the menu. It
  // applies to every entry of Bchr.
  for (CHARACTER& unit : Bchr) unit.sessionFavour = kMaxFavour;
  play.press(pad::kMenu);
  play.press(pad::kConfirm);
  untilIdle("the result", session_mode::kResult);
  // Runs before the confirm that takes the result off the screen.
  if (atTheResult) atTheResult();
  play.press(pad::kConfirm);
  play.pressUntil(pad::kConfirm, "the town is back", [] { return Mmode == game_mode::kTown; });
  reachTown(play);
}

bool callTheVote(Play& play, const std::function<void()>& onResult,
                 const std::function<bool()>& fight) {
  play.press(pad::kMenu);
  play.press(pad::kConfirm);
  // Either mode ends the wait, since a rejection may stop at the choice of force instead of the
  // plain result.
  play.waitUntil(
      "the vote's result",
      [] { return inSession(session_mode::kResult) || inSession(session_mode::kForceChoice); },
      4 * Play::kPatience);
  if (onResult) onResult();
  if (inSession(session_mode::kForceChoice)) {
    play.wait(25);
    if (!fight) {
      play.clickAt(240, 125);  // Accept the rejection.
      return false;
    }
    play.press(pad::kDown);
    play.press(pad::kConfirm);
    play.waitUntil(
        "the battle by force",
        [] { return Mmode == game_mode::kBattle && battleMode.Amode == amode::kField; },
        4 * Play::kPatience);
    // A lost battle returns at once, with no result left to confirm here.
    if (!fight()) return false;
    play.pressUntil(pad::kConfirm, "the session resumes",
                    [] { return inSession(session_mode::kResult); });
  }
  play.press(pad::kConfirm);
  // Reached when the result came without a choice of force, or after a battle that was won.
  return true;
}

}  // namespace test
