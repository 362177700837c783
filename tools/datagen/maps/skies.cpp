/*
 * Draws each sky by filling an SVG picture with generated stars, three ridges of hills and the
 * colours of its source. The shapes are hashed from the sky's seed, so they come out the same on
 * each run. Names are defined while planning, and the drawing itself is left to one job per sky.
 */
#include "datagen/maps/skies.h"

#include "datagen/core/image/svg.h"
#include "datagen/core/source/sources.h"
#include "datagen/core/source/toml.h"
#include "datagen/core/writers/txp.h"
#include "datagen/maps/noise.h"

namespace datagen::mapping {
namespace {

// The generated shapes are laid out in these units; the texture is rendered at 1024 by 512.
constexpr int kWidth = 480;
constexpr int kHeight = 272;

std::string stars(int seed) {
  std::string elements;
  for (int i = 0; i < 140; ++i) {
    // Sets both height and opacity: stars fade from 0.9 at the top to 0.1 at 170. The fourth power
    // below keeps most of them small, as 0.5 gives a radius of only 0.34.
    const double depth = hashed(seed, i, 1);
    elements +=
        format("<circle cx='%.1f' cy='%.1f' r='%.2f' opacity='%.2f'/>", kWidth * hashed(seed, i),
               170 * depth, 0.3 + 0.7 * std::pow(hashed(seed, i, 2), 4), 0.9 - 0.8 * depth);
  }
  return elements;
}

/// A line of hills about `level`, with pines of `treeHeight` on it and a few lanterns below.
std::string ridge(int seed, double level, double swell, double treeHeight) {
  const auto crest = [&](double x) {
    // Subtracted because y grows downward. The seed picks the line of noise, so each ridge has its
    // own shape.
    return level - swell * (smoothNoise(x / 85, seed) + 0.3 * smoothNoise(x / 24, seed + 7));
  };
  std::string outline = format("<path d='M0 %d", kHeight), details;
  for (int x = 0; x <= kWidth; x += 4) {
    outline += format("L%d %.1f", x, crest(x));
    // A ridge without trees gets no lanterns either.
    if (treeHeight == 0) continue;
    // Slow noise gathers the pines into groves, and lanterns appear only in the gaps.
    if (smoothNoise(x / 30.0, seed + 3) > 0.42) {
      details += format("<use href='#pine' transform='translate(%d %.1f) scale(%.2f)'/>", x,
                        crest(x) + 2, treeHeight * (0.6 + 0.6 * hashed(seed, x)));
    } else if (hashed(seed, x, 1) < 0.14) {
      details += format("<use href='#lantern' x='%d' y='%.1f'/>", x,
                        crest(x) + 3 + 14 * hashed(seed, x, 2));
    }
  }
  return outline + format("V%dZ'/>", kHeight) + details;
}

void addSky(Job& job, const Toml& sky) {
  sky.allowOnly({"files", "picture", "seed", "colours"});
  // A sky's ridges use noise lines up to seed + 9, so steps of 20 keep two skies from sharing any.
  const int seed = 20 * static_cast<int>(sky["seed"].integer());
  Substitutions values{{"stars", stars(seed)},
                       {"far_hills", ridge(seed, 178, 52, 0)},
                       {"middle_hills", ridge(seed + 1, 214, 36, 7)},
                       {"near_hills", ridge(seed + 2, 266, 34, 14)}};
  for (const Toml& colour : sky["colours"].items()) values[colour.key()] = colour.text();
  const Image picture = Svg::load(sky["picture"].text(), values).renderAtSize(1024, 512);
  const Bytes texture = writeTxp(quantise(picture));
  for (const Toml& file : sky["files"].items()) {
    for (const Destination& pack : {to::kTxpPack, to::kTxpPackPc})
      job.add(pack, file.text() + ".txp", texture);
  }
  job.sheet("sky_" + sky.key(), quantise(picture).expanded());
}

}  // namespace

void planSkies(Plan& plan) {
  constexpr std::string_view kNumbered = "bg";
  for (const Toml& sky : Toml::load("maps/skies.toml").items()) {
    // Only the first file decides the number, so a sky needs at least one. "bg07" defines 7, and a
    // sky with another prefix gets no name.
    const std::string first = sky["files"].items().at(0).text();
    if (first.starts_with(kNumbered)) {
      defineName("sky", sky.key(), std::atoi(first.c_str() + kNumbered.size()), sky.where());
    }
    plan.job("skies/" + sky.key(), sky.fingerprint(), [sky](Job& job) { addSky(job, sky); });
  }
}

}  // namespace datagen::mapping
