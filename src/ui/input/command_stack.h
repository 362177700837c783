// The last eight button presses, in which the title screen looks for a secret sequence.
#pragma once

#include <array>
#include <cstdint>

struct CommandEntry {
  std::uint32_t mask;
  std::uint32_t value;
};

/// Oldest first.
inline std::array<CommandEntry, 8> gasCmdStack;

inline constexpr int kNoCommand = -1;
inline constexpr int kAlternativeStartCommand = 1;

void gCommandStackClear();
/// Returns the mask of the entry that drops out.
unsigned gCommandStackPush(unsigned mask, unsigned value);
/// The command that the history ends with, or kNoCommand.
int gCommandStackCheck();
