// Measuring the speed goals. A goal is written like a test, so that it can use the tests' fixtures,
// and ends in `report`. Every figure stands beside a yardstick from the same run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace bench {

/// How long a frame lasts on screen.
inline constexpr double kFrameMilliseconds = 1000.0 / 60;

/// Prints the goal's row, and fails the goal when figure / yardstick is above `limit`.
void report(std::string_view goal, double figure, double yardstick, double limit,
            std::string_view unit = "ms");

/// The mean milliseconds of a call that can be repeated freely.
double millisecondsPerCall(const std::function<void()>& work);
/// The milliseconds of one call.
double millisecondsOf(const std::function<void()>& work);
/// The processor time that all of this process's threads have used.
double processorMilliseconds();
/// `fraction` 0.5 is the median.
double percentile(std::vector<double> samples, double fraction);

/// The milliseconds of the reference frame: clearing, 3,000 blended
/// textured quads of 24 × 14 pixels in one call, and the swap.
double referenceFrame();

inline constexpr int kReferenceQuads = 3000;
struct Pixel {
  int x;
  int y;
};
/// The top-left corner of one of its quads.
Pixel referenceQuad(int index);

struct ProcessCost {
  double milliseconds;
  double peakMiB;
};
/// Of a program that only opens a window and the audio device, and draws one textured quad.
ProcessCost quadWindow();
/// Of a process that runs one other test of this program, which must be a disabled one.
ProcessCost costOfTest(std::string_view name);
/// This process's peak memory so far.
double peakMiB();

/// Watches how much of the program heap is resident while this process holds the most memory:
/// what of the peak the game's own blocks and objects take, beside the driver's.
class HeapAtPeak {
 public:
  /// Cheap enough for a frame now and then.
  void sample();
  double residentMiB = 0;  ///< Of the whole process, at the largest sample.
  double heapMiB = 0;      ///< Of the program heap then.

 private:
  void findHeap();

  std::uintptr_t heapStart_ = 0;
  std::size_t heapSize_ = 0;
  std::vector<unsigned char> pages_;
};

}  // namespace bench
