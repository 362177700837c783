/*
 * Looks up modes in the host's table of screens, walking it from the top, so the first match wins.
 */
#include "shell/screens.h"

#include "shell/host.h"

const Screen* screenRunningIn(int mode) {
  for (const Screen& screen : host::screens()) {
    if (screen.running == mode) return &screen;
  }
  return nullptr;
}

FoundEntrance entranceOf(int mode) {
  for (const Screen& screen : host::screens()) {
    for (const Entrance& entrance : screen.entrances) {
      // Entries behind a 0 are not read, and mode 0 itself has no entrance.
      if (entrance.mode == 0) break;
      if (entrance.mode == mode) return {&screen, &entrance};
    }
  }
  return {};
}

bool opensOverTown(int mode) {
  const Entrance* entrance = entranceOf(mode).entrance;
  return entrance && entrance->overTown;
}
