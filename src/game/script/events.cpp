/*
 * Starts script events as jobs, keeps them in the run table and ends them. The starting functions
 * fill in what differs between them, and startEvent does the rest, including the first run. Later
 * runs go through ev_job until the interpreter reports the end, and ev_destroy then gives back
 * everything that the start had claimed. Event flags are a separate table that ties a slot to a
 * holder.
 */
#include "game/script/events.h"

#include <algorithm>
#include <optional>

#include "game/rules/combat/result.h"
#include "game/rules/job_pool.h"
#include "game/rules/world_camera.h"
#include "game/script/interpreter.h"
#include "game/script/script.h"
#include "library/legacy_pad.h"
#include "records/ids/events.h"

namespace {

// Both values are negative, so off_EFflag ignores them.
constexpr int kNoFlagSlot = -1;
constexpr int kNoFlagSlotForEffect = -2;

struct EventFlag {
  const WORK* holder;
  int flag;
};

EventFlag event_flg[kEventFlagSlots];
unsigned lastSerial;

struct EventPlace {
  int slot;
  int index;

  std::uint8_t& runningByte() const {
    return script.scripts[slot].running[static_cast<std::size_t>(index)];
  }
};

bool isSingleInstance(int id) {
  return id >= event::kSingleInstanceFirst && id <= event::kSingleInstanceLast;
}

// Start and end must both use this test, or runningEvents would drift.
bool isCounted(int id) { return id != event::kBackground && !isSingleInstance(id); }

// If several script slots hold the id, the lowest slot wins.
std::optional<EventPlace> findEvent(int id) {
  for (int slot = 0; slot < kScriptSlots; ++slot) {
    const int index = script.scripts[slot].events.find(id);
    if (index >= 0) return EventPlace{slot, index};
  }
  return std::nullopt;
}

/// Null for an empty entry of the run table, and for a job that was freed from outside.
EVWK* stateOf(const WORK* job) { return job ? static_cast<EVWK*>(job->mem) : nullptr; }

void attachResult(EVWK& state, WORK* job) {
  if (!state.result) return;
  // The first event to use a result stays its owner; later ones find the header filled.
  if (state.result->header == 0) state.result->header = reinterpret_cast<std::intptr_t>(job);
  state.facing = state.result->facing;
}

/// `state` holds what the three kinds of start differ in.
int startEvent(int id, EVWK state) {
  // Both are checked before anything is claimed, so a failed start leaves no trace.
  const auto place = findEvent(id);
  WORK** entry = std::ranges::find(script.runTable, nullptr);
  if (!place || entry == std::end(script.runTable)) return -1;

  state.id = id;
  state.scriptSlot = place->slot;
  state.tableIndex = place->index;
  state.pc = script.scripts[place->slot].events.offset(place->index);
  state.runSlot = static_cast<int>(entry - script.runTable);
  state.serial = ++lastSerial;
  WORK* job = startJob([](void* slot) { ev_job(static_cast<WORK*>(slot)); }, state);
  if (!job) return -1;

  *entry = job;
  // The run entry, this byte and the result must be in place before ev_job below, because the
  // event may end in its first run and ev_destroy then clears them.
  place->runningByte() = 1;
  attachResult(*stateOf(job), job);
  // Written at the old count. An uncounted event leaves the count alone, so the next start
  // overwrites its entry.
  if (script.runningEvents < kStartHistorySize) script.startHistory[script.runningEvents] = id;
  if (isCounted(id)) ++script.runningEvents;
  ev_job(job);
  // The job may be gone by now, so the index comes from `place`.
  return place->index;
}

}  // namespace

int ev_test(int id) {
  const auto place = findEvent(id);
  return !place || (isSingleInstance(id) && place->runningByte()) ? -1 : place->index;
}

int ev_call(int id, RESULT* result) {
  if (ev_test(id) < 0) return -1;
  EVWK state{};
  state.result = result;
  state.flagSlot = kNoFlagSlot;
  state.startRotX = BWadm.ang[kPitch];
  state.startRotY = BWadm.ang[kYaw];
  return startEvent(id, state);
}

int ev_callEF(int id, RESULT* result, CHARACTER*) {
  EVWK state{};
  state.result = result;
  state.flagSlot = kNoFlagSlotForEffect;
  state.startRotX = BWadm.ang[kPitch];
  state.startRotY = BWadm.ang[kYaw];
  return startEvent(id, state);
}

int ev_callEF2(int id, RESULT* result, AO* actor, const float param[6], float startRotX) {
  EVWK state{};
  state.result = result;
  state.ownActor = actor;
  state.flagSlot = static_cast<int>(param[0]);
  // param[0] is the flag slot, the registers start at param[1], and param[5] is the starting yaw.
  std::copy_n(param + 1, std::size(state.registers), state.registers);
  state.startRotX = startRotX;
  state.startRotY = param[5];
  return startEvent(id, state);
}

bool EventHandle::alive() const {
  const EVWK* state = stateOf(script.runTable[runSlot_]);
  // The run slot may hold a later event by now; the serial tells them apart.
  return state && state->serial == serial_;
}

void ev_job(WORK* job) {
  EVWK* state = stateOf(job);
  // Taken before the interpreter runs, because the script can end its own event and `state` would
  // then be gone. The handle prevents a second ev_destroy.
  const EventHandle self(*state);
  // During a pause the interpreter is skipped and the event stays.
  if (g_pause || ev_job_(0, job, state) == 0) {
    ++gScriptRunCount;
  } else if (self.alive()) {
    ev_destroy(job);
  }
}

// A null job, or one without memory, is ignored. The state lies in the job's memory, so the job is
// freed last.
int ev_destroy(WORK* job) {
  const EVWK* state = stateOf(job);
  if (!state) return 1;
  if (isCounted(state->id) && script.runningEvents > 0) --script.runningEvents;
  EventPlace{state->scriptSlot, state->tableIndex}.runningByte() = 0;
  script.runTable[state->runSlot] = nullptr;
  WorkFreeWork(job);
  return 1;
}

void endEventsOfSlot(int scriptSlot) {
  for (WORK* job : script.runTable) {
    const EVWK* state = stateOf(job);
    if (!state || state->scriptSlot != scriptSlot) continue;
    // Must precede ev_destroy, which frees the state.
    off_EFflag(state->flagSlot);
    ev_destroy(job);
  }
}

void ev_cancel() {
  for (WORK*& job : script.runTable) {
    ev_destroy(job);
    // ev_destroy returns early for a job that was freed from outside, so the entry is cleared here
    // as well.
    job = nullptr;
  }
  for (const int window : {kChoiceWindow, kTalkWindow, kScrollWindow}) {
    script.windows[window].openState = 0;
  }
  script.talkOpen = 0;
  script.runningEvents = 0;
  script.talk.mode = TalkMode::kWriting;
  script.talk.bandHeight = 0;
  script.talk.slowToggle = false;
  for (AO& actor : script.talk.actors) actor.destroy_();
  reset_Eventflag();
}

bool gCheckBattleScriptRun() {
  return std::ranges::any_of(script.runTable, [](const WORK* job) {
    const EVWK* state = stateOf(job);
    return state && state->id >= event::kActionBase;
  });
}

void reset_Eventflag() { std::ranges::fill(event_flg, EventFlag{}); }

// Takes the first entry whose flag is 0, or returns -1 when none is left.
int on_Eventflag(WORK* holder) {
  EventFlag* slot = std::ranges::find(event_flg, 0, &EventFlag::flag);
  if (slot == std::end(event_flg)) return -1;
  *slot = {holder, 1};
  return static_cast<int>(slot - event_flg);
}

void off_EFflag(int slot) {
  if (slot >= 0 && slot < kEventFlagSlots) event_flg[slot] = {};
}

bool holdsEventFlag(const WORK* holder) {
  return std::ranges::any_of(
      event_flg, [=](const EventFlag& slot) { return slot.flag && slot.holder == holder; });
}
