// Events: running instances of byte code, each a job that takes one step a frame. Main thread only.
// Starting one runs its first step inside the call, so it may change the scene under its caller.
#pragma once

#include <cstddef>
#include <cstdint>

struct AO;
struct CHARACTER;
struct RESULT;
struct WORK;

inline constexpr int kEventFlagSlots = 32;

struct EVWK {
  AO* ownActor;
  int flagSlot;    ///< What its parent waits on; negative for none.
  int scriptSlot;  ///< Whose code it runs.
  std::size_t pc;  ///< An offset into that code.
  int window;      ///< The text window that its lines go to.
  int keyWait;
  int id;
  int countdown;
  int tableIndex;  ///< Among the events of its slot.
  int timeout;     ///< Frames spent waiting for a sound.
  int facing;      ///< Of its action: 0, 90, 180 or -90. It turns position offsets.
  int runSlot;
  unsigned serial;  ///< Tells it from a later event in the same job.
  float registers[4];
  float startRotX;  ///< The camera's, in radians.
  float startRotY;
  RESULT* result;              ///< The action that it presents; null for most events.
  std::uint8_t hitCounts[32];  ///< Hits shown, by target.
  std::uint8_t messageShown;
  std::int16_t loopCounter;
  std::int16_t loopLimit;
  std::size_t loopStart;
};

/// Returns the event's index in its slot. -1: no such event, a single-instance event that is
/// running already, or no free job.
int ev_call(int id, RESULT* result);
/// As ev_call, but a single-instance event starts again.
int ev_callEF(int id, RESULT* result, CHARACTER* unit);
/// As ev_callEF, for a child. `param` holds its event-flag slot, R1 to R4 and its start yaw.
int ev_callEF2(int id, RESULT* result, AO* actor, const float param[6], float startRotX = 0);
/// What ev_call would return, given a free job.
int ev_test(int id);

void ev_job(WORK* job);
/// Ends one event at once. Returns 1.
int ev_destroy(WORK* job);
/// Ends every event and drops the open talk.
void ev_cancel();
/// Ends the events whose code lies in a slot.
void endEventsOfSlot(int scriptSlot);

/// Outlives the event that it names, which anything that the event calls may end.
class EventHandle {
 public:
  explicit EventHandle(const EVWK& event) : runSlot_(event.runSlot), serial_(event.serial) {}
  bool alive() const;

 private:
  int runSlot_;
  unsigned serial_;
};

/// Steps of this frame that left their event alive.
inline int gScriptRunCount;
inline bool gCheckScriptRun() { return gScriptRunCount != 0; }
inline void gResetScriptRunCount() { gScriptRunCount = 0; }
inline void gDebugPrintScriptRunCount(int, int) {}
/// Whether the presentation of an action is running.
bool gCheckBattleScriptRun();

// A parent takes an event-flag slot for each child, and the child gives it back.
void reset_Eventflag();
/// Returns the slot, or -1 when all are taken.
int on_Eventflag(WORK* holder);
void off_EFflag(int slot);
bool holdsEventFlag(const WORK* holder);
