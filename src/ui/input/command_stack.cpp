/*
 * Keeps a fixed-length history of button presses and compares its newest end with the known
 * sequences, so older presses before a sequence do no harm.
 */
#include "ui/input/command_stack.h"

#include <algorithm>
#include <span>

#include "records/ids/pad.h"

namespace {

struct Command {
  std::span<const pad::Bits> buttons;
  int result;
};

// The press that confirms the menu entry is recorded too, so the sequence ends with it.
constexpr pad::Bits kAlternativeStart[] = {pad::kL, pad::kR,        pad::kSquare, pad::kL,
                                           pad::kR, pad::kTriangle, pad::kCross};
constexpr Command kCommands[] = {{kAlternativeStart, kAlternativeStartCommand}};

}  // namespace

void gCommandStackClear() { gasCmdStack = {}; }

unsigned gCommandStackPush(unsigned mask, unsigned value) {
  // Read before the shift, which overwrites the front entry.
  const unsigned dropped = gasCmdStack.front().mask;
  std::shift_left(gasCmdStack.begin(), gasCmdStack.end(), 1);
  gasCmdStack.back() = {mask, value};
  return dropped;
}

int gCommandStackCheck() {
  for (const auto& [buttons, result] : kCommands) {
    // A sequence must not be longer than the history, since last() requires that many entries; the
    // present one has seven against eight. Masks alone are compared, not values.
    const auto newest = std::span(gasCmdStack).last(buttons.size());
    if (std::ranges::equal(newest, buttons, {}, &CommandEntry::mask)) return result;
  }
  return kNoCommand;
}
