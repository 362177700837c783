/*
 * Carries out the measurements that the goals share. Repeated calls go through Google Benchmark,
 * single calls through a steady clock, and whole programs through child processes whose time and
 * peak memory the system reports. The yardsticks are built from the same functions: referenceFrame
 * from millisecondsPerCall, and quadWindow from costOf. HeapAtPeak reads the process's own tables
 * under /proc to tell the program heap from the rest of its memory.
 */
#include "measure.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/memory/program_heap.h"
#include "support/system/folders.h"

namespace bench {
namespace {

// Stands in for the library's usual reporter, and keeps the figure of the first run instead of
// printing it.
class MeanTime : public benchmark::BenchmarkReporter {
 public:
  // False would keep the benchmarks from running.
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    // The time of one iteration in the unit the benchmark was registered with, which
    // millisecondsPerCall sets to milliseconds.
    milliseconds = runs.front().GetAdjustedRealTime();
  }

  double milliseconds = 0;
};

// The texture and vertex pointers in setUpReferenceState step through an array of these, so the
// four floats must stay together.
struct Vertex {
  float u, v, x, y;
};

std::vector<Vertex> referenceVertices() {
  std::vector<Vertex> vertices;
  for (int quad = 0; quad < kReferenceQuads; ++quad) {
    const Pixel corner = referenceQuad(quad);
    // GL_QUADS needs the corners in order around the edge: quad 0 gives (0, 0), (24, 0), (24, 14)
    // and (0, 14).
    for (const auto& [u, v] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}}) {
      vertices.push_back({u, v, corner.x + 24 * u, corner.y + 14 * v});
    }
  }
  return vertices;
}

// Works on the current context. GL keeps only the address of the vertices, so the vector must
// live, unchanged in size, until the last draw.
void setUpReferenceState(const std::vector<Vertex>& vertices) {
  const std::vector<std::uint32_t> texels(64 * 64, 0xC0808080);
  // The default filter expects mipmaps, and without them the texture would be incomplete and not
  // be applied.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glOrtho(0, 960, 544, 0, -1, 1);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &vertices[0].x);
  glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &vertices[0].u);
}

// Takes the command by value because posix_spawn wants pointers to mutable characters, which point
// into these strings.
ProcessCost runOnce(std::vector<std::string> command) {
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  rusage usage{};
  const double milliseconds = millisecondsOf([&] {
    pid_t child = 0;
    // Stays -1 when the spawn fails, so the expectation below fails then as well as on a bad exit.
    int status = -1;
    if (posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) == 0) {
      wait4(child, &status, 0, &usage);
    }
    EXPECT_EQ(status, 0) << command.front();
  });
  // Linux gives ru_maxrss in KiB.
  return {milliseconds, usage.ru_maxrss / 1024.0};
}

/// The median time of several runs.
ProcessCost costOf(const std::vector<std::string>& command) {
  std::vector<double> times;
  ProcessCost cost{};
  for (int run = 0; run < 5; ++run) {
    cost = runOnce(command);
    times.push_back(cost.milliseconds);
  }
  // Only the time is a median; the peak memory is that of the fifth run.
  return {percentile(times, 0.5), cost.peakMiB};
}

}  // namespace

void report(std::string_view goal, double figure, double yardstick, double limit,
            std::string_view unit) {
  const double ratio = figure / yardstick;
  // A string_view need not end in a zero, which printf relies on.
  const std::string name(goal), units(unit);
  std::printf("\nrow: %-58s %7.2f %-3s %7.2f %-3s %7.2f %7.2f%s\n", name.c_str(), figure,
              units.c_str(), yardstick, units.c_str(), ratio, limit,
              ratio <= limit ? "" : " SHORT");
  // Not fatal, so a test with several goals still prints its later rows. A figure of 5 against a
  // yardstick of 4 gives 1.25, which fails a limit of 1.2.
  EXPECT_LE(ratio, limit) << goal;
}

double millisecondsPerCall(const std::function<void()>& work) {
  // Otherwise the work of earlier calls would still be registered, and would run again with
  // references to things that are gone.
  benchmark::ClearRegisteredBenchmarks();
  benchmark::RegisterBenchmark("work",
                               [&](benchmark::State& state) {
                                 while (state.KeepRunning()) work();
                               })
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  MeanTime mean;
  benchmark::RunSpecifiedBenchmarks(&mean, ".");
  return mean.milliseconds;
}

double millisecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double processorMilliseconds() { return 1000.0 * std::clock() / CLOCKS_PER_SEC; }

// Sorts its own copy and rounds the index down: of 200 samples, 0.99 gives index 197, with two
// slower ones above it. There must be at least one sample, since size() - 1 would wrap around.
double percentile(std::vector<double> samples, double fraction) {
  std::ranges::sort(samples);
  return samples.at(static_cast<std::size_t>(fraction * (samples.size() - 1)));
}

// The remainders keep each quad inside the 960 × 544 window: x is at most 935 and y at most 529,
// which leaves room for 24 × 14 pixels.
Pixel referenceQuad(int index) { return {index * 74 % 936, index * 38 % 530}; }

double referenceFrame() {
  // A window of its own, so that nothing of the game's GL state counts or is disturbed.
  GLFWwindow* const before = glfwGetCurrentContext();
  // Does nothing when GLFW is already running, and lets goals without a game window call this too.
  glfwInit();
  GLFWwindow* window = glfwCreateWindow(960, 544, "reference frame", nullptr, nullptr);
  glfwMakeContextCurrent(window);
  glfwSwapInterval(0);
  const std::vector<Vertex> vertices = referenceVertices();
  setUpReferenceState(vertices);

  const double milliseconds = millisecondsPerCall([&] {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_QUADS, 0, vertices.size());
    glfwSwapBuffers(window);
  });
  // The caller's context comes back before the window goes; if there was none, none is current.
  glfwMakeContextCurrent(before);
  glfwDestroyWindow(window);
  return milliseconds;
}

ProcessCost quadWindow() { return costOf({test::buildDir() / "benchmarks/quad_window"}); }

ProcessCost costOfTest(std::string_view name) {
  // The child is this same program, told to run one test even though it is disabled.
  return costOf(
      {"/proc/self/exe", "--gtest_also_run_disabled_tests", "--gtest_filter=" + std::string(name)});
}

double peakMiB() {
  std::ifstream status("/proc/self/status");
  double kiB = 0;
  for (std::string word; status >> word;) {
    // The peak resident size in KiB; it stays 0 if the line is not found.
    if (word == "VmHWM:") status >> kiB;
  }
  return kiB / 1024;
}

}  // namespace bench

namespace bench {

void HeapAtPeak::findHeap() {
  // The heap is the mapping that holds a block of it.
  void* const block = GmemHeap_malloc(1);
  const auto address = reinterpret_cast<std::uintptr_t>(block);
  GmemHeap_free(block);
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    // A line starts with the range in hexadecimal: "1000-5000" gives a size of 0x4000, as the end
    // is exclusive.
    std::istringstream range(line);
    std::uintptr_t start = 0, end = 0;
    char dash = 0;
    range >> std::hex >> start >> dash >> end;
    if (start <= address && address < end && GmemHeap_onHeap(block)) {
      heapStart_ = start;
      heapSize_ = end - start;
    }
  }
  // mincore writes one byte for each page.
  pages_.resize(heapSize_ / sysconf(_SC_PAGESIZE));
}

void HeapAtPeak::sample() {
  // The size stays 0 when no mapping matched, so the next sample looks again.
  if (!heapSize_) findHeap();
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  const double pageMiB = sysconf(_SC_PAGESIZE) / 1048576.0;
  // Only a new peak goes further, which spares most samples the walk over the heap's pages.
  if (resident * pageMiB <= residentMiB || !heapSize_) return;
  residentMiB = resident * pageMiB;
  if (mincore(reinterpret_cast<void*>(heapStart_), heapSize_, pages_.data()) != 0) return;
  // The lowest bit says whether the page is resident.
  heapMiB = std::ranges::count_if(pages_, [](unsigned char page) { return page & 1; }) * pageMiB;
}

}  // namespace bench
