// The planner's sort. It is not stable, and the order that it gives equal scores decides what
// enemies do, so no other sort can stand in for it.
#pragma once

#include <cstdint>
#include <numeric>
#include <utility>

/// Fills `order` with the numbers of the first `count` entries, the highest score first.
template <class Entry>
void rankByScore(const Entry* entries, int count, std::uint16_t* order) {
  std::iota(order, order + count, std::uint16_t{0});
  int gap = 1;
  while (3 * gap + 1 < count / 3) gap = 3 * gap + 1;
  for (; gap > 0; gap /= 3) {
    for (int i = gap; i < count; ++i) {
      for (int j = i - gap; j >= 0 && entries[order[j]].score < entries[order[j + gap]].score;
           j -= gap) {
        std::swap(order[j], order[j + gap]);
      }
    }
  }
}

/// What can be done in this very turn outranks nearly everything that cannot.
constexpr int scoreByReach(int worth, bool inReach) { return inReach ? 3 * worth + 100 : worth; }
