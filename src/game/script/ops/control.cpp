// Ending, waiting, branching, loops, flags and the player's input.
#include <algorithm>

#include "game/battle/battle_state.h"
#include "game/rules/campaign/flags.h"
#include "game/script/ops/handlers.h"
#include "game/script/script.h"
#include "game/script/services.h"
#include "records/ids/flags.h"
#include "records/ids/pad.h"

namespace {

// The button operand is the index: 5 presses pad::kCross. The zero entries keep the numbering in
// step and press nothing.
constexpr pad::Bits kInjectedButtons[] = {0,
                                          0,
                                          pad::kL,
                                          pad::kR,
                                          pad::kTriangle,
                                          pad::kCross,
                                          pad::kCircle,
                                          pad::kSquare,
                                          pad::kSelect,
                                          0,
                                          0,
                                          pad::kStart,
                                          pad::kUp,
                                          pad::kRight,
                                          pad::kDown,
                                          pad::kLeft};

Flow endEvent(Instruction&) { return Flow::kEnd; }

Flow yield(Instruction&) { return Flow::kYield; }

// The yield itself uses up one frame, so a wait of 3 leaves 2 in the countdown. A wait of 0 goes
// on without giving up the frame.
Flow waitFrames(Instruction& op) {
  op.event.countdown = op["frames"];
  if (op.event.countdown == 0) return Flow::kContinue;
  --op.event.countdown;
  return Flow::kYield;
}

// Nwait is set before the frame count is looked at, so it is set even for a wait of 0.
Flow waitFramesOrKey(Instruction& op) {
  Nwait = 1;
  return waitFrames(op);
}

Flow waitKey(Instruction& op) {
  op.event.keyWait = 1;
  return Flow::kYield;
}

Flow waitFlag(Instruction& op) { return waitWhile(!f_get(op["flag"])); }

// A side whose timer is 0 is at rest, and both the talk's portraits must be at rest before the
// script moves on.
Flow waitPortraits(Instruction&) {
  return waitWhile(std::ranges::any_of(script.talk.portraits,
                                       [](const Portrait& side) { return side.timer != 0; }));
}

Flow setActionTimer(Instruction& op) {
  gs32MagicActionFrame = op["frames"];
  return Flow::kContinue;
}

Flow waitActionTimer(Instruction&) { return waitWhile(gCheckMagicActionFrame()); }

// The bytes are a left condition of kConditionSize, one operator byte, then the right condition.
// An operator outside the six listed makes the comparison false.
bool holds(const EVWK& event, ByteSpan comparison) {
  const int left = get_flag(&event, comparison.data());
  const int right = get_flag(&event, &comparison[bytecode::kConditionSize + 1]);
  switch (comparison[bytecode::kConditionSize]) {
    case bytecode::kEqual: return left == right;
    case bytecode::kLess: return left < right;
    case bytecode::kGreater: return left > right;
    case bytecode::kAtMost: return left <= right;
    case bytecode::kAtLeast: return left >= right;
    case bytecode::kNotEqual: return left != right;
    default: return false;
  }
}

/// Only one comparison, or two with a known connector, can fail.
bool passes(const EVWK& event, int count, ByteSpan tests) {
  if (count == 1) return holds(event, tests);
  // Zero comparisons, or three and more, count as passed without a byte of them being read.
  if (count != 2) return true;
  const bool first = holds(event, tests);
  // The second comparison starts after the connector byte, hence the extra 1. Both are worked out
  // before the connector is looked at, so get_flag runs for both even when the first would decide.
  const bool second = holds(event, tests.subspan(bytecode::kComparisonSize + 1));
  switch (tests[bytecode::kComparisonSize]) {
    case bytecode::kAnd: return first && second;
    case bytecode::kOr: return first || second;
    default: return true;
  }
}

Flow branch(Instruction& op) {
  const auto distance = static_cast<std::size_t>(op["distance"]);
  // The program counter already stands past the tail here, and the distance is measured from the
  // count byte just before that tail. With pc at 120 and a tail of 20 bytes the count byte is at
  // 99, so a distance of 40 resumes at 139.
  const std::size_t countByte = op.event.pc - op.tail().size() - 1;
  // Stored whether or not the tests pass; only the jump below depends on them.
  op.skipLength = distance;
  if (!passes(op.event, op["tests"], op.tail())) op.event.pc = countByte + distance;
  return Flow::kContinue;
}

Flow setFlag(Instruction& op) {
  const int number = op["flag"];
  // Any assign value other than 1 leaves the flag as it is, yet the check for kHidePanels below
  // still runs.
  if (op["assign"] == 1) (op["value"] ? f_on : f_off)(number);
  if (number == flag::kHidePanels) g_RenderNameItemNameFlg = 1;
  return Flow::kContinue;
}

Flow startLoop(Instruction& op) {
  EVWK& event = op.event;
  // A negative start is raised to 0 and the limit is never below the start, so the body runs at
  // least once. From 1 to 3 it runs three times; from 5 to 2 the limit becomes 5 and it runs once.
  event.loopCounter = std::max<std::int16_t>(static_cast<std::int16_t>(op["first"]), 0);
  event.loopLimit = std::max(static_cast<std::int16_t>(op["last"]), event.loopCounter);
  // The body begins right after this operation. An event has one set of loop fields, so a second
  // loop started inside the body replaces the first.
  event.loopStart = event.pc;
  return Flow::kContinue;
}

Flow endLoop(Instruction& op) {
  EVWK& event = op.event;
  // The test comes after the body and the limit is included: at 2 of 3 the counter becomes 3 and
  // the body runs once more, then the loop ends.
  if (event.loopCounter < event.loopLimit) {
    ++event.loopCounter;
    event.pc = event.loopStart;
  } else {
    // With both at 0, an end_loop reached without a new start falls through instead of jumping
    // back.
    event.loopCounter = event.loopLimit = 0;
  }
  return Flow::kContinue;
}

// Stays in force after this operation ends, until releaseInput clears it.
Flow holdInput(Instruction&) {
  KEYstop = 1;
  return Flow::kContinue;
}

Flow releaseInput(Instruction&) {
  KEYstop = 0;
  return Flow::kContinue;
}

Flow pressButton(Instruction& op) {
  const int button = op["button"];
  // The bit is added to those already injected, so earlier presses are kept. Numbers past the
  // table press nothing, but the script still yields.
  if (button < std::ssize(kInjectedButtons)) script.padInjected |= kInjectedButtons[button];
  return Flow::kYield;
}

constexpr Handler kHandlers[] = {
    {"end", endEvent},
    {"yield", yield},
    {"wait", waitFrames},
    {"wait_short", waitFrames},
    {"wait_or_key", waitFramesOrKey},
    {"wait_key", waitKey},
    {"wait_flag", waitFlag},
    {"wait_portraits", waitPortraits},
    {"set_action_timer", setActionTimer},
    {"wait_action_timer", waitActionTimer},
    {"if", branch},
    {"set_flag", setFlag},
    {"loop", startLoop},
    {"loop_short", startLoop},
    {"end_loop", endLoop},
    {"hold_input", holdInput},
    {"release_input", releaseInput},
    {"press_button", pressButton},
    {"nothing", ignoreOperation},
    {"reserved_18", ignoreOperation},
    {"reserved_49", ignoreOperation},
    {"reserved_68", ignoreOperation},
    {"reserved_69", ignoreOperation},
    {"reserved_70", ignoreOperation},
    {"reserved_71", ignoreOperation},
    {"reserved_72", ignoreOperation},
    {"reserved_73", ignoreOperation},
    {"reserved_74", ignoreOperation},
    {"reserved_75", ignoreOperation},
    {"reserved_76", ignoreOperation},
};

}  // namespace

Handlers controlHandlers() { return kHandlers; }
