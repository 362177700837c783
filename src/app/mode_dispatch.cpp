/*
 * Turns the value of Mmode into the steps of one frame. It is looked up as an entry mode first,
 * and as a running mode only if no entrance matches.
 */
#include "app/mode_dispatch.h"

#include "shell/game_mode.h"
#include "shell/screens.h"

namespace {

int nextMode(const Screen& screen, const Entrance& entrance) {
  return entrance.next == kRunningMode ? screen.running : entrance.next;
}

void runStep(void (*step)()) {
  if (step) step();
}

}  // namespace

void enterScreen(const Screen& screen, const Entrance& entrance) {
  const int next = nextMode(screen, entrance);
  switch (entrance.entering) {
    case Entering::kEnterThenMode:
      runStep(entrance.enter);
      Mmode = next;
      break;
    case Entering::kEnterModeThenRun:
      runStep(entrance.enter);
      // Written before the run step, so a mode that this step writes stands.
      Mmode = next;
      runStep(screen.run);
      break;
    case Entering::kEnterRunThenMode:
      runStep(entrance.enter);
      runStep(screen.run);
      // Overwrites any mode that the two steps wrote.
      Mmode = next;
      break;
    case Entering::kModeThenEnter:
      Mmode = next;
      runStep(entrance.enter);
      break;
    case Entering::kWhenPrepared:
      // While prepare is not finished Mmode stays as it is, so the next frame calls prepare again.
      // Unlike the other steps it is called without a null test, so such a row must set it.
      if (entrance.prepare() != kStillPreparing) Mmode = next;
      break;
  }
}

void runGameMode() {
  if (const FoundEntrance found = entranceOf(Mmode); found.entrance) {
    enterScreen(*found.screen, *found.entrance);
  } else if (const Screen* screen = screenRunningIn(Mmode)) {
    runStep(screen->run);
  }
}
