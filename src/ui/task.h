// The base of the screens that run as numbered states. Main thread only.
//
// The owner calls initialize() once, update() every frame until it answers non-zero, render() in
// every frame in which the screen shows, and finalize() once. A state that is entered runs its
// first Update in the same frame; a change asked for during Update waits for the next update().
#pragma once

#include <cstddef>
#include <cstdint>

namespace UI_TASK {

/// What entering a state does to the history of states.
enum eSTATE_STACK_TYPE : int { kStackKeep, kStackForward, kStackBack, kStackReset, kStackPush };

struct clsTaskInfo_Base {};

/// A row of a task's state table. Any function may be left out.
template <typename Task>
struct StateRow {
  int state;
  void (Task::*init)() = nullptr;
  bool (Task::*initWait)() = nullptr;  ///< True releases the state.
  void (Task::*finalize)() = nullptr;
  bool (Task::*finalizeWait)() = nullptr;
  void (Task::*update)() = nullptr;
  void (Task::*render)() = nullptr;
};

class clsTaskBase {
 public:
  enum eFUNC_TYPE : int { kInit, kInitWait, kFinalize, kFinalizeWait, kUpdate, kRender };
  enum Phase : int { kEntering, kRunning, kChangeRequested, kLeaving };
  enum Flag : std::uint16_t {
    kWantsInitWait = 0x0001,      ///< A state's Init sets it.
    kWantsFinalizeWait = 0x0002,  ///< A state's Finalize sets it.
    kCallUpdateBefore = 0x0004,
    kCallUpdateAfter = 0x0008,
    kCallUpdate = 0x0010,
    kCallRenderBefore = 0x0020,
    kCallRenderAfter = 0x0040,
    kCallRender = 0x0080,
    kRenderWhileWaiting = 0x0100,
  };

  static constexpr int kNoState = -1;
  /// The `result` of a task that has finished.
  static constexpr int kFinished = 2;
  static constexpr int kStackSize = 16;

  clsTaskBase() { clsTaskBase::initialize(); }
  virtual ~clsTaskBase() = default;

  /// An override calls this first, then asks for its first state.
  virtual void initialize();
  virtual bool initialize_Wait() { return true; }
  virtual void finalize() {}
  virtual bool finalize_Wait() { return true; }
  virtual void update_Before() {}
  virtual void update_After() {}
  virtual void render_Before() {}
  virtual void render_After() {}
  virtual void setTaskInfo(clsTaskInfo_Base*) {}
  /// Runs one function of the current state; usually `dispatch(table, function)`.
  virtual void stateFunction(eFUNC_TYPE) {}

  /// Returns `result`.
  int update();
  void render();
  void callState(eFUNC_TYPE function);

  void setNextState(int state, eSTATE_STACK_TYPE op = kStackReset);

  // The history. A position outside it reads as kNoState and is not written.
  int setNextState_PrevStack();
  int setNextState_NextStack();
  int getPrevStackState() const { return stackEntry(stackIndex - 1); }
  int getNextStackState() const { return stackEntry(stackIndex + 1); }
  void addStateStack(int state);
  /// Unless `empty`, the current state remains as the only entry.
  void clearStateStack(bool empty);
  void clearNextStateStack() { stackCount = stackIndex + 1; }
  void changeStateStack(int state) { setStackEntry(stackIndex, state); }

  std::int32_t nextState;
  eSTATE_STACK_TYPE nextStackType;
  std::int32_t prevState;
  std::int32_t curState;
  std::int32_t result;
  // These three are 0 when a state is entered; A and B count its Update calls.
  std::int32_t stateFrameA;
  std::int32_t stateWork;
  std::int32_t stateFrameB;
  Phase phase;
  std::int32_t stateStack[kStackSize];
  std::int32_t stackIndex;
  std::int32_t stackCount;
  bool initReady;
  bool finalizeReady;
  std::uint16_t flags;

 protected:
  template <typename Task, std::size_t N>
  void dispatch(const StateRow<Task> (&table)[N], eFUNC_TYPE function) {
    for (const StateRow<Task>& row : table) {
      if (row.state == curState) return dispatch(row, function);
    }
  }

 private:
  template <typename Task>
  void dispatch(const StateRow<Task>& row, eFUNC_TYPE function);

  void enterNextState();
  void applyStackOperation();
  int stackEntry(int position) const;
  void setStackEntry(int position, int state);
};

template <typename Task>
void clsTaskBase::dispatch(const StateRow<Task>& row, eFUNC_TYPE function) {
  Task& task = static_cast<Task&>(*this);
  switch (function) {
    case kInit:
      if (row.init) (task.*row.init)();
      break;
    case kInitWait:
      initReady = !row.initWait || !(flags & kWantsInitWait) || (task.*row.initWait)();
      break;
    case kFinalize:
      if (row.finalize) (task.*row.finalize)();
      break;
    case kFinalizeWait:
      finalizeReady =
          !row.finalizeWait || !(flags & kWantsFinalizeWait) || (task.*row.finalizeWait)();
      break;
    case kUpdate:
      if (!row.update) break;
      (task.*row.update)();
      ++stateFrameA;
      ++stateFrameB;
      break;
    case kRender:
      if (row.render) (task.*row.render)();
      break;
  }
}

}  // namespace UI_TASK
