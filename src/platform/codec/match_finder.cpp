/*
 * Looks for repeats of the bytes at a position, either by scanning a region directly or through an
 * index of runs of equal bytes. The MatchFinder constructor builds the runs and links each to
 * earlier ones that start the same way. find then moves a cursor to the run at the position and
 * follows those links, first for matches that outlast the run and then for matches inside it. The
 * cursor only goes forward, so the order of searches matters.
 */
#include "platform/codec/match_finder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "platform/codec/compress.h"

namespace {

std::uint32_t commonLength(const std::uint8_t* left, const std::uint8_t* right, std::size_t limit) {
  std::uint32_t length = 0;
  for (; length + sizeof(std::uint64_t) <= limit; length += sizeof(std::uint64_t)) {
    std::uint64_t leftWord = 0;
    std::uint64_t rightWord = 0;
    std::memcpy(&leftWord, left + length, sizeof leftWord);
    std::memcpy(&rightWord, right + length, sizeof rightWord);
    // On a little-endian machine the lowest differing bit lies in the first differing byte: bit 17
    // gives 17 / 8 = 2 more equal bytes.
    if (leftWord != rightWord) return length + std::countr_zero(leftWord ^ rightWord) / 8;
  }
  while (length < limit && left[length] == right[length]) ++length;
  return length;
}

}  // namespace

// After a match the scan jumps over it, so it can miss a longer one that starts inside. Searching
// aab in aaab finds aa at 0 and goes on at 2, never trying 1. The earliest of equal matches wins,
// and both results stay -1 when nothing matches.
void CCompress::bufSearch(const unsigned char* p, const unsigned char* pEnd,
                          const unsigned char* region, int regionSize, int& pos, int& len) {
  pos = len = -1;
  for (int at = 0; at < regionSize && p < pEnd;) {
    const int count = static_cast<int>(
        commonLength(region + at, p, std::min<std::ptrdiff_t>(regionSize - at, pEnd - p)));
    if (count > 0 && count > len) {
      pos = at;
      len = count;
    }
    at += std::max(count, 1);
  }
}

MatchFinder::MatchFinder(ByteSpan bytes) : bytes_(bytes) {
  std::array<std::int32_t, 256> latestOfByte{};
  latestOfByte.fill(kNone);
  std::vector<std::int32_t> latestOfPair(256 * 256, kNone);
  for (std::uint32_t start = 0; start < bytes.size();) {
    const std::uint8_t* const first = bytes.data() + start;
    // Comparing the data with itself one byte on counts equal neighbours: aaab gives 2, so its
    // first run ends at 0 + 1 + 2 = 3.
    const std::uint32_t end = start + 1 + commonLength(first, first + 1, bytes.size() - start - 1);
    const auto self = static_cast<std::int32_t>(runs_.size());
    Run run{start, end, std::exchange(latestOfByte[*first], self), kNone};
    if (end < bytes.size()) {
      run.sameByteAndFollower = std::exchange(latestOfPair[*first * 256 + bytes[end]], self);
    }
    runs_.push_back(run);
    start = end;
  }
}

// `position` must lie inside the bytes and `window` must not exceed it, or the subtraction wraps.
Match MatchFinder::find(std::uint32_t position, std::uint32_t window, std::uint32_t shortest) {
  while (runs_[current_].end <= position) ++current_;
  const Match beyond = findBeyondRun(position, position - window);
  if (beyond.len > 0 || runs_[current_].end - position < shortest) return beyond;
  return findWithinRun(position, position - window);
}

/// The best match that goes on past the run at the position.
Match MatchFinder::findBeyondRun(std::uint32_t position, std::uint32_t windowStart) {
  const std::uint32_t lead = runs_[current_].end - position;
  candidates_.clear();
  // The chain leads to ever earlier runs, so the first one that ends too early for the window ends
  // the walk.
  for (std::int32_t i = runs_[current_].sameByteAndFollower;
       i != kNone && runs_[i].end >= windowStart + lead; i = runs_[i].sameByteAndFollower) {
    if (runs_[i].end - runs_[i].start >= lead) candidates_.push_back(i);
  }

  Match best;
  std::uint32_t scanned = windowStart;
  // Oldest first, the order of the plain scan, because each match decides where the scan enters
  // the next run.
  for (auto i = candidates_.rbegin(); i != candidates_.rend(); ++i) {
    const Run& run = runs_[*i];
    const std::uint32_t entry = std::max(run.start, scanned);
    // With a lead of 2, a run of 4 entered at its start is hit 2 before its end, but a run of 5 is
    // not. A run that an earlier match jumped over is skipped.
    if (entry >= run.end || (run.end - entry) % lead != 0) continue;
    const std::uint32_t start = run.end - lead;
    const std::size_t limit =
        std::min<std::size_t>(position - run.end, bytes_.size() - position - lead);
    const std::uint32_t length =
        lead + commonLength(&bytes_[run.end], &bytes_[position + lead], limit);
    if (static_cast<int>(length) > best.len) {
      best = {static_cast<int>(start - windowStart), static_cast<int>(length)};
    }
    scanned = start + length;
  }
  return best;
}

/// With no longer match to jump over anything, the plain scan enters every run at its start.
Match MatchFinder::findWithinRun(std::uint32_t position, std::uint32_t windowStart) const {
  const std::uint32_t lead = runs_[current_].end - position;
  Match best;
  for (std::int32_t i = current_; i != kNone && runs_[i].end > windowStart; i = runs_[i].sameByte) {
    const std::uint32_t start = std::max(runs_[i].start, windowStart);
    const int length = static_cast<int>(std::min(std::min(runs_[i].end, position) - start, lead));
    // This walk goes backward, so accepting equal lengths leaves the earliest, as in bufSearch.
    if (length > 0 && length >= best.len) best = {static_cast<int>(start - windowStart), length};
  }
  return best;
}
