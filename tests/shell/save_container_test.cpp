/*
 * Checks the container that files are wrapped in: what encryptMem wraps, decryptMem must give back
 * in a block of its own and decryptInto in the caller's memory. The helpers turn the blocks into
 * strings, so that the tests can cut and alter files freely.
 */
#include "shell/data/save_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/memory/program_heap.h"

namespace {

// Takes over the block: the bytes are copied out before it goes back to the program heap.
std::string takeBlock(void* block, unsigned size) {
  const std::string bytes(static_cast<char*>(block), size);
  GmemHeap_free(block);
  return bytes;
}

std::string wrap(const std::string& plain) {
  void* block = nullptr;
  unsigned size = 0;
  EXPECT_EQ(NEncrypt::encryptMem(block, size, plain.data(), plain.size()), 1);
  return takeBlock(block, size);
}

std::optional<std::string> unwrap(const std::string& file) {
  void* block = nullptr;
  unsigned size = 0;
  if (!NEncrypt::decryptMem(block, size, file.data(), file.size())) return {};
  return takeBlock(block, size);
}

const std::string kSample = std::string(300, 'a') + "the end";

TEST(SaveContainer, MasksEachFileAnewAndGivesTheBlockBack) {
  const std::string first = wrap(kSample);
  EXPECT_NE(first, wrap(kSample));
  EXPECT_EQ(unwrap(first), kSample);
  // An empty text still takes 68 bytes, which is what the container adds.
  EXPECT_EQ(wrap("").size(), 68U);
  EXPECT_EQ(unwrap(wrap("")), "");
}

TEST(SaveContainer, RefusesDamageButIgnoresTheFiller) {
  const std::string good = wrap(kSample);
  for (std::size_t size = 0; size < good.size(); ++size) {
    EXPECT_FALSE(unwrap(good.substr(0, size))) << "cut to " << size;
  }
  // One bit is flipped in each of the first 68 bytes in turn. Only bytes 36 to 39 may change
  // without the file being refused.
  for (std::size_t at = 0; at < 68; ++at) {
    std::string file = good;
    file[at] ^= 0x10;
    EXPECT_EQ(unwrap(file).has_value(), at >= 36 && at < 40) << "byte " << at;
  }
}

TEST(SaveContainer, UnwrapsInPlaceOnlyABlockOfItsOwnSize) {
  const std::string good = wrap(kSample);
  for (const std::size_t room : {kSample.size() - 1, kSample.size(), kSample.size() + 1}) {
    // The fill value shows whether a refused call wrote anything. The held size is reported even
    // when the room is one byte too small or too large.
    std::vector<std::uint8_t> out(room, 0xAA);
    unsigned held = 0;
    const bool unwrapped = NEncrypt::decryptInto(out, held, good.data(), good.size());
    EXPECT_EQ(held, kSample.size());
    if (room == kSample.size()) {
      EXPECT_TRUE(unwrapped);
      EXPECT_EQ(std::string(out.begin(), out.end()), kSample);
    } else {
      EXPECT_FALSE(unwrapped) << room;
      EXPECT_EQ(std::ranges::count(out, 0xAA), std::ssize(out)) << "written into " << room;
    }
  }
  std::vector<std::uint8_t> out(kSample.size());
  // Starts at 1 to show that a damaged file sets it to 0.
  unsigned held = 1;
  EXPECT_FALSE(NEncrypt::decryptInto(out, held, good.data(), good.size() - 4));
  EXPECT_EQ(held, 0U);
}

}  // namespace
