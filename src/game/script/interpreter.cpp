/*
 * Runs an event's byte code for one frame. A pending wait uses the frame up; otherwise operations
 * are decoded and dispatched by opcode until a handler's Flow stops the loop. The event's pc is
 * the only position kept between frames.
 */
#include "game/script/interpreter.h"

#include <array>

#include "game/script/ops/handlers.h"
#include "game/script/script.h"
#include "platform/log.h"
#include "shell/input/pad.h"

namespace {

// What ev_job_ returns.
constexpr int kAlive = 0;
constexpr int kEnded = 1;
constexpr int kEndedAsChild = 2;

// The pc already stands after the opcode. skipLength belongs to the Instruction, so it is 0 again
// in each new frame.
Flow skipUndefined(Instruction& op) {
  op.event.pc += op.skipLength;
  return Flow::kContinue;
}

struct Dispatch {
  bytecode::Signature signature;
  Handler::Function run = skipUndefined;
};

// The table is built on the first call. An opcode without a handler keeps skipUndefined.
const Dispatch& dispatchFor(std::uint8_t opcode) {
  static const auto table = [] {
    std::array<Dispatch, 256> entries;
    for (const bytecode::Operation& operation : bytecode::kOperations) {
      entries[operation.opcode].signature = bytecode::Signature(operation.operands);
    }
    for (const auto family : kHandlerFamilies) {
      for (const Handler& handler : family()) entries[handler.opcode].run = handler.run;
    }
    return entries;
  }();
  return table[opcode];
}

bool playerAnswers() { return PAD::isOK_Script() || PAD::isCancel_Script(); }

void waitForKey(EVWK& event) {
  if (!playerAnswers()) return;
  script.windows[kScrollWindow].line = 0;
  event.keyWait = 0;
}

void waitForFrame(EVWK& event) {
  // An answer cuts the wait short only while Nwait is set.
  event.countdown = Nwait && playerAnswers() ? 0 : event.countdown - 1;
  if (event.countdown == 0) Nwait = 0;
}

int endOutsideFile(const EVWK& event) {
  err_printf("%s: event %d runs past the end of the file.\n", script.scripts[event.scriptSlot].name,
             event.id);
  off_EFflag(event.flagSlot);
  return kEnded;
}

int runOperations(WORK* job, EVWK& event) {
  // Replacing a file ends its events, so the code stays valid while this one is alive.
  const ByteSpan code = script.scripts[event.scriptSlot].events.code();
  const EventHandle self(event);
  Instruction op(job, event);
  for (;;) {
    const std::size_t start = event.pc++;
    if (start >= code.size()) return endOutsideFile(event);
    const Dispatch& dispatch = dispatchFor(code[start]);
    if (!op.decode(dispatch.signature, code)) return endOutsideFile(event);

    const Flow flow = dispatch.run(op);
    // The handler may have destroyed the event, so this check must come before anything touches
    // event again.
    if (!self.alive()) return kEnded;
    switch (flow) {
      case Flow::kContinue: break;
      // Back to the opcode, so the operands are read afresh next frame.
      case Flow::kRepeat: event.pc = start; return kAlive;
      case Flow::kYield: return kAlive;
      case Flow::kEnd: return kEnded;
      case Flow::kEndChild: return kEndedAsChild;
    }
  }
}

}  // namespace

int ev_job_(int, WORK* job, EVWK* evwk) {
  if (evwk->keyWait) {
    waitForKey(*evwk);
  } else if (evwk->countdown > 0) {
    waitForFrame(*evwk);
  } else {
    return runOperations(job, *evwk);
  }
  return kAlive;
}
