/*
 * Seeds a 624-word state, regenerates it in place whenever it is used up, and tempers one word for
 * each draw. CMtRand seeds itself when needed, CSfmtRnd builds its CMtRand on the first seeding or
 * draw, and AlInternalRnd offers one shared instance.
 */
#include "platform/mersenne_twister.h"

namespace {

constexpr int kTwistDistance = 397;
constexpr std::uint32_t kSeedMultiplier = 1'812'433'253;
constexpr std::uint32_t kTwistMatrix = 0x9908B0DF;
constexpr std::uint32_t kTopBit = 0x80000000;

std::uint32_t temper(std::uint32_t word) {
  word ^= word >> 11;
  word ^= (word << 7) & 0x9D2C5680;
  word ^= (word << 15) & 0xEFC60000;
  return word ^ (word >> 18);
}

}  // namespace

void CMtRand::init(std::uint32_t seed) {
  state_[0] = seed;
  for (std::uint32_t i = 1; i < kWords; ++i) {
    state_[i] = kSeedMultiplier * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
  }
  // Set before next_state, which would otherwise call init again without end.
  initialized_ = 1;
  next_state();
  ++next_;
}

void CMtRand::next_state() {
  if (!initialized_) return init(kDefaultSeed);
  for (int i = 0; i < kWords; ++i) {
    const std::uint32_t mixed = (state_[i] & kTopBit) | (state_[(i + 1) % kWords] & ~kTopBit);
    state_[i] =
        state_[(i + kTwistDistance) % kWords] ^ (mixed >> 1) ^ (mixed & 1 ? kTwistMatrix : 0);
  }
  left_ = kWords;
  next_ = state_;
}

std::uint32_t CMtRand::draw() {
  if (!next_) init(kDefaultSeed);
  // left_ is one more than the number of unread words: 624 after init with 623 unread, so the
  // 624th draw regenerates.
  if (--left_ == 0) next_state();
  return temper(*next_++);
}

void CSfmtRnd::init(std::uint64_t seed) {
  state_ = std::make_unique<CMtRand>();
  state_->init(static_cast<std::uint32_t>(seed));
}

std::uint32_t CSfmtRnd::draw() {
  if (!state_) init();
  return state_->draw();
}

std::uint32_t CSfmtRnd::rnd(std::uint32_t highest) {
  // The 64-bit sum keeps the divisor from wrapping to 0 when highest is 0xFFFFFFFF.
  return static_cast<std::uint32_t>(draw() % (std::uint64_t{highest} + 1));
}

std::uint64_t CSfmtRnd::get() {
  const std::uint64_t high = draw();
  const std::uint64_t low = draw();
  return (high >> 17) << 32 | low;
}

AlInternalRnd& AlInternalRnd::instance() {
  if (!s_pInstance_) s_pInstance_ = new AlInternalRnd;
  return *s_pInstance_;
}
