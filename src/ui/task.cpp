/*
 * Drives a screen as a machine of numbered states. setNextState just records a request; update()
 * then takes it through leaving, entering and running, in that order, and reaches the state's own
 * functions through stateFunction. The phase checks follow one another, so a change with nothing
 * to wait for completes in one call, while initReady or finalizeReady being false holds its phase
 * until a later frame.
 */
#include "ui/task.h"

namespace UI_TASK {

void clsTaskBase::initialize() {
  nextState = prevState = curState = kNoState;
  nextStackType = kStackReset;
  result = 0;
  stateFrameA = stateWork = stateFrameB = 0;
  phase = kChangeRequested;
  for (std::int32_t& entry : stateStack) entry = 0;
  stackIndex = stackCount = 0;
  initReady = finalizeReady = true;
  flags = kCallUpdateBefore | kCallUpdateAfter | kCallUpdate | kCallRenderBefore |
          kCallRenderAfter | kCallRender;
}

int clsTaskBase::update() {
  if (phase == kChangeRequested) {
    callState(kFinalize);
    phase = kLeaving;
  }
  if (phase == kLeaving) {
    // Without a current state callState does nothing and can't report that leaving is done, so the
    // first state is let in here.
    if (curState == kNoState) finalizeReady = true;
    callState(kFinalizeWait);
    if (finalizeReady) enterNextState();
  }
  if (phase == kEntering) {
    callState(kInitWait);
    if (initReady) {
      phase = kRunning;
      flags &= ~(kWantsInitWait | kRenderWhileWaiting);
    }
  }

  if (flags & kCallUpdateBefore) update_Before();
  // update_Before may have asked for a change, in which case the old state's Update is skipped.
  if ((flags & kCallUpdate) && phase == kRunning) callState(kUpdate);
  if (flags & kCallUpdateAfter) update_After();
  return result;
}

void clsTaskBase::render() {
  if (flags & kCallRenderBefore) render_Before();
  const bool waiting = !initReady || !finalizeReady;
  if ((flags & kCallRender) && (!waiting || (flags & kRenderWhileWaiting))) callState(kRender);
  if (flags & kCallRenderAfter) render_After();
}

void clsTaskBase::callState(eFUNC_TYPE function) {
  if (curState != kNoState) stateFunction(function);
}

void clsTaskBase::setNextState(int state, eSTATE_STACK_TYPE op) {
  nextState = state;
  nextStackType = op;
  phase = kChangeRequested;
}

int clsTaskBase::setNextState_PrevStack() {
  setNextState(getPrevStackState(), kStackBack);
  return nextState;
}

int clsTaskBase::setNextState_NextStack() {
  setNextState(getNextStackState(), kStackForward);
  return nextState;
}

void clsTaskBase::addStateStack(int state) {
  if (stackCount < kStackSize) setStackEntry(stackCount++, state);
}

void clsTaskBase::clearStateStack(bool empty) {
  stackIndex = stackCount = 0;
  if (!empty) addStateStack(curState);
}

void clsTaskBase::enterNextState() {
  prevState = curState;
  curState = nextState;
  nextState = kNoState;
  // Cleared before Init is called, so a flag that Init sets survives.
  flags &= ~(kWantsFinalizeWait | kRenderWhileWaiting);
  stateFrameA = stateWork = stateFrameB = 0;
  phase = kEntering;
  // Needs the new curState, which a reset or a push records in the history.
  applyStackOperation();
  callState(kInit);
}

void clsTaskBase::applyStackOperation() {
  switch (nextStackType) {
    case kStackKeep: break;
    case kStackForward: ++stackIndex; break;
    case kStackBack: --stackIndex; break;
    case kStackReset: clearStateStack(false); break;
    case kStackPush:
      // Pushing at index 0 of 3 entries writes entry 1 and cuts the count to 2, which drops the
      // old way forward.
      setStackEntry(++stackIndex, curState);
      clearNextStateStack();
      break;
  }
}

int clsTaskBase::stackEntry(int position) const {
  return position >= 0 && position < kStackSize ? stateStack[position] : kNoState;
}

void clsTaskBase::setStackEntry(int position, int state) {
  if (position >= 0 && position < kStackSize) stateStack[position] = state;
}

}  // namespace UI_TASK
