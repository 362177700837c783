// Starting other events. They share the starter's action; only a child can be waited for.
#include <cmath>

#include "game/script/ops/handlers.h"
#include "records/ids/events.h"

namespace {

constexpr int kCommonEventBase = 10'000;
constexpr int kCommonChildBase = 4'000'000;

// Whatever ev_call returns is ignored, so the calling script carries on whether or not the event
// started.
Flow callEvent(Instruction& op, int id) {
  ev_call(id, op.event.result);
  return Flow::kContinue;
}

Flow call(Instruction& op) { return callEvent(op, op["event"]); }
// Number 12 starts event 10012.
Flow callCommon(Instruction& op) { return callEvent(op, kCommonEventBase + op["number"]); }
Flow callAction(Instruction& op) { return callEvent(op, event::kActionBase + op["number"]); }

Flow startChild(Instruction& op, int id) {
  // The slot is claimed before the child exists because its number is the child's first parameter.
  // With no slot free the child is skipped and the script goes on.
  const int slot = on_Eventflag(op.job);
  if (slot < 0) return Flow::kContinue;
  // An operand the operation lacks counts as 0, and a fraction is cut towards zero: 2.7 gives 2.
  const auto whole = [&](const char* name) {
    return op.has(name) ? std::trunc(op.number(name)) : 0;
  };
  const float parameters[] = {
      static_cast<float>(slot), whole("r1"), whole("r2"), whole("r3"), whole("r4"),
      op.event.startRotY};
  // A negative result means no child will reach endChild to free the slot, so it is given back
  // here.
  if (ev_callEF2(id, op.event.result, op.actor(), parameters, op.event.startRotX) < 0) {
    off_EFflag(slot);
  }
  return Flow::kContinue;
}

Flow child(Instruction& op) { return startChild(op, op["event"]); }
Flow commonChild(Instruction& op) { return startChild(op, kCommonChildBase + op["number"]); }

Flow endChild(Instruction& op) {
  off_EFflag(op.event.flagSlot);
  return Flow::kEndChild;
}

Flow waitChildren(Instruction& op) { return waitWhile(holdsEventFlag(op.job)); }

constexpr Handler kHandlers[] = {
    {"call", call},
    {"call_common", callCommon},
    {"call_action", callAction},
    {"child", child},
    {"child_with", child},
    {"child_short", child},
    {"child_common", commonChild},
    {"end_child", endChild},
    {"wait_children", waitChildren},
};

}  // namespace

Handlers childEventHandlers() { return kHandlers; }
