// Runs of consecutive ids, for the rules that are tables of them.
#pragma once

#include <span>

/// Both ends belong to it.
struct IdRange {
  int first;
  int last;

  constexpr bool contains(int id) const { return id >= first && id <= last; }
};

constexpr bool inAnyRange(std::span<const IdRange> ranges, int id) {
  for (const IdRange& range : ranges) {
    if (range.contains(id)) return true;
  }
  return false;
}
