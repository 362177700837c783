// Gives the answers of CCompress::bufSearch over windows that end at the searched position,
// without scanning the windows. Saving a campaign asks for a few hundred thousand of them.
//
// Say the bytes at the position start with r copies of a, followed by b. In any run of a, the
// plain scan takes steps of r. A match can therefore exceed r only where such a run is followed by
// b and a step lands exactly r before its end. So only those runs are visited, through a chain.
#pragma once

#include <cstdint>
#include <vector>

#include "records/byte_reader.h"

struct Match {
  int pos = -1;  ///< From the start of the window.
  int len = -1;
};

class MatchFinder {
 public:
  explicit MatchFinder(ByteSpan bytes);

  /// Searches the `window` bytes before `position`, which must never move backward. A match of
  /// fewer than `shortest` bytes may be reported as none.
  Match find(std::uint32_t position, std::uint32_t window, std::uint32_t shortest);

 private:
  static constexpr std::int32_t kNone = -1;

  /// A stretch of equal bytes, with links to earlier ones.
  struct Run {
    std::uint32_t start;
    std::uint32_t end;
    std::int32_t sameByte;
    std::int32_t sameByteAndFollower;
  };

  Match findBeyondRun(std::uint32_t position, std::uint32_t windowStart);
  Match findWithinRun(std::uint32_t position, std::uint32_t windowStart) const;

  ByteSpan bytes_;
  std::vector<Run> runs_;
  std::int32_t current_ = 0;  ///< The run that holds the position.
  std::vector<std::int32_t> candidates_;
};
