// What start.lzs and start_vm.lzs decode to: a header, a directory, then the members back to back.
#pragma once

#include <cstdint>

struct BootDataHeader {
  std::int32_t count;
  std::uint8_t reserved[12];
};
static_assert(sizeof(BootDataHeader) == 16);

/// A member starts where the one before it ends.
struct BootDataEntry {
  std::int32_t end;  ///< Counted from the end of the directory.
  char name[28];     ///< Terminated. Found without regard to case, and by any beginning of it.
};
static_assert(sizeof(BootDataEntry) == 32);

/// The member InProgramTxtDB.dat. Each text after it is terminated and followed by one more byte.
struct ProgramTextListHeader {
  static constexpr int kMaxTexts = 1500;

  std::int32_t count;
  std::uint32_t reserved;
};
static_assert(sizeof(ProgramTextListHeader) == 8);
