// Filling records with a byte pattern that no fresh record holds, so that a reset which forgets a
// field leaves it showing.
#pragma once

#include <cstring>
#include <type_traits>

namespace test {

template <typename... Records>
void spoil(Records&... records) {
  static_assert((std::is_trivially_copyable_v<Records> && ...));
  (std::memset(static_cast<void*>(&records), 1, sizeof records), ...);
}

/// The record as it should be after its reset: new when `anew`, else as `before`.
template <typename Record>
bool isAnewOrKept(const Record& record, const Record& before, bool anew) {
  return record == (anew ? Record{} : before);
}

}  // namespace test
