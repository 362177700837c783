// What the popups' jobs share: the start delay, and holding the game while they show.
#pragma once

#include "game/rules/job_pool.h"
#include "game/units/effects/popups.h"
#include "library/legacy_pad.h"

/// How long a popup window takes to open, and again to close, in frames.
inline constexpr int kGrowFrames = 10;

/// Counts a delay down. True while the popup has still to wait.
template <class Frames>
bool waitsOut(Frames& delay) {
  if (delay <= 0) return false;
  delay -= g_pause_incframe;
  return true;
}

/// Starts a job for which menus and actions wait. Null when the pool is full.
template <class State>
State* openBlockingPopup(void (*job)(void*), const State& state) {
  WORK* const slot = startJob(job, state);
  if (!slot) return nullptr;
  ++MES_HIDE;
  ++MES_HIDE2;
  return &workState<State>(slot);
}

inline void closeBlockingPopup(void* slot) {
  WorkFreeWork(static_cast<WORK*>(slot));
  --MES_HIDE;
  --MES_HIDE2;
}
