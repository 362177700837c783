/*
 * Two independent linear congruential streams sit behind free functions that reduce a raw 64-bit
 * value to the caller's range. Frandom and Frandom2 sum three components, while random and Urandom
 * take the new state itself. Both kinds step the same state, so an extra draw of either kind
 * changes what later draws of that stream give.
 */
#include "library/random.h"

#include <cstdint>

namespace {

int below(std::uint64_t value, unsigned n) { return n == 0 ? 0 : static_cast<int>(value % n); }

/// A linear congruential state and three components of it, two of which each draw renews.
class Generator {
 public:
  std::uint64_t state() const { return state_; }
  std::uint64_t step() { return state_ = state_ * 877 + 57377; }

  void seed(std::uint64_t value) {
    phase_ = 0;
    state_ = value;
    for (std::uint64_t& component : components_) component = nextComponent();
  }

  std::uint64_t draw() {
    // From the zero start, the first draw makes the components 57377, 0 and 50377006; their sum
    // 50434383 gives Frandom(101) = 33.
    constexpr int kRenewed[3][2] = {{0, 2}, {0, 1}, {1, 2}};
    for (const int index : kRenewed[phase_]) components_[index] = nextComponent();
    phase_ = (phase_ + 1) % 3;
    return components_[0] + components_[1] + components_[2];
  }

 private:
  std::uint64_t nextComponent() { return step() % UINT32_MAX; }

  int phase_ = 0;
  std::uint64_t state_ = 0;
  std::uint64_t components_[3] = {};
};

Generator mainStream;
Generator secondStream;

}  // namespace

int Frandom(unsigned n) { return below(mainStream.draw(), n); }
int random(unsigned n) { return below(mainStream.step(), n); }
void FrandomSeed(unsigned long long seed) { mainStream.seed(seed); }
unsigned long long GetFrandomSeed() { return mainStream.state(); }

int Frandom2(unsigned n) { return below(secondStream.draw(), n); }
int Urandom(unsigned n) { return below(secondStream.step(), n); }
void Frandom2seed(unsigned seed) { secondStream.seed(seed); }
