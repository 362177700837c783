// The pieces that the game plays most: each loops without a seam, all are about equally loud, and
// none is pressed against the ceiling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "datagen/audio/score.h"
#include "datagen/core/source/csv.h"
#include "datagen/core/source/source_tree.h"
#include "datagen/core/source/sources.h"

namespace datagen {
namespace {

/// Root mean square of the frames [first, first + count).
double levelOf(const Sound& sound, int first, int count) {
  double energy = 0;
  for (int i = first * sound.channels; i < (first + count) * sound.channels; ++i) {
    energy += double{sound.samples[i]} * sound.samples[i];
  }
  return std::sqrt(energy / (count * sound.channels));
}

double differenceOf(const Sound& sound, int first, int other, int count) {
  double energy = 0;
  for (int i = 0; i < count * sound.channels; ++i) {
    const double step =
        sound.samples[first * sound.channels + i] - sound.samples[other * sound.channels + i];
    energy += step * step;
  }
  return std::sqrt(energy / (count * sound.channels));
}

TEST(Music, LoopsWithoutASeamAtOneLoudnessAndBelowTheCeiling) {
  SourceTree tree(MORVALE_SOURCE_DIR);
  const SourceScope scope(tree, SourceScope::Role::kEntryFunction);
  for (const CsvRow& row : loadCsv("audio/instruments.csv")) {
    defineName("instrument", row[1].text, row[0].integer(), row.where);
  }

  std::map<std::string, double> levels;
  for (const char* name :
       {"title", "town", "battle", "inner_world", "assembly", "victory", "ending"}) {
    SCOPED_TRACE(name);
    const Toml score = Toml::load(std::string("audio/music/") + name + ".toml");
    ASSERT_TRUE(scoreLoops(score));
    const Sound sound = renderScore(score);
    const int frames = static_cast<int>(sound.samples.size()) / sound.channels;
    ASSERT_GT(frames, 2 * kLoopOverlapFrames);

    // The player goes on from the loop point when the recording ends, so the recording's last
    // moments must be what comes just before the loop point.
    constexpr int kWindow = kSampleRate / 50;
    const double before = levelOf(sound, kLoopOverlapFrames - kWindow, kWindow);
    ASSERT_GT(before, 0.01);
    EXPECT_LT(differenceOf(sound, frames - kWindow, kLoopOverlapFrames - kWindow, kWindow),
              0.1 * before);
    float jump = 0;
    for (int channel = 0; channel < sound.channels; ++channel) {
      jump = std::max(jump,
                      std::abs(sound.samples[(frames - 1) * sound.channels + channel] -
                               sound.samples[(kLoopOverlapFrames - 1) * sound.channels + channel]));
    }
    EXPECT_LT(jump, 0.02f);

    levels[name] = levelOf(sound, 0, frames);
    const auto loud =
        std::ranges::count_if(sound.samples, [](float s) { return std::abs(s) > 0.8f; });
    EXPECT_LT(loud, std::ssize(sound.samples) / 10000) << "samples near the ceiling";
  }
  std::vector<double> loudness;
  for (const auto& [name, level] : levels) loudness.push_back(level);
  const auto [quietest, loudest] = std::ranges::minmax(loudness);
  EXPECT_LT(20 * std::log10(loudest / quietest), 1.0);
}

}  // namespace
}  // namespace datagen
