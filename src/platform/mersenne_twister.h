// The MT19937 generator behind the music synthesizer's random commands. The game's rules never
// draw from it. One thread at a time.
#pragma once

#include <cstdint>
#include <memory>

/// The generator's state. One that was never seeded seeds itself with kDefaultSeed.
class CMtRand {
 public:
  static constexpr std::uint32_t kDefaultSeed = 415766;

  /// The draws that follow are the standard sequence without its first value.
  void init(std::uint32_t seed);
  /// Regenerates all the words.
  void next_state();
  std::uint32_t draw();

 private:
  static constexpr int kWords = 624;

  const std::uint32_t* next_ = nullptr;
  std::int32_t left_ = 0;
  std::uint32_t initialized_ = 0;
  std::uint32_t state_[kWords] = {};
};

class CSfmtRnd {
 public:
  /// Only the seed's low 32 bits count.
  void init(std::uint64_t seed = CMtRand::kDefaultSeed);
  /// A number from 0 to `highest`, both included.
  std::uint32_t rnd(std::uint32_t highest);
  /// 47 bits out of two draws.
  std::uint64_t get();

 private:
  std::uint32_t draw();

  std::unique_ptr<CMtRand> state_;
};

class AlInternalRnd : public CSfmtRnd {
 public:
  static inline AlInternalRnd* s_pInstance_ = nullptr;

  /// Made on first use and kept to the end of the process.
  static AlInternalRnd& instance();

  void setSeed(std::uint64_t value) { init(value * value); }
};
