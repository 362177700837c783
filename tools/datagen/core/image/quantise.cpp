// Median cut by variance, then a few rounds of k-means. With several variants a pixel is one point
// with four coordinates for each, so two pixels share an index only if they agree in all of them.
#include "datagen/core/image/quantise.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "datagen/core/image/premultiplied.h"

namespace datagen {
namespace {

constexpr int kChannels = 4;
constexpr int kRefinements = 2;
// Marks in ofPixel a pixel that is transparent in all variants. Being negative, it can never equal
// count(), so such a pixel never adds a point.
constexpr int kTransparent = -1;

/// The distinct colours of a picture.
struct Points {
  // The coordinates lie end to end, this many for each point, and the weight of a point is the
  // number of pixels that show it. With two variants there are 8, so point 3 starts at coordinate
  // 24.
  int dimensions = 0;
  std::vector<float> coordinates;
  std::vector<double> weights;
  std::vector<int> ofPixel;

  int count() const { return weights.size(); }
  const float* operator[](int point) const { return &coordinates[point * dimensions]; }
};

struct Cluster {
  std::vector<int> points;
  std::vector<float> mean;
  int widestAxis = 0;
  double spread = 0;  ///< Along that axis.
};

// Keys each pixel by its packed colours in all variants, so equal pixels fold into one weighted
// point. Every variant is read at the pixel positions of the first, so the sizes must have been
// compared before.
Points collectPoints(std::span<const Image> variants) {
  Points points{static_cast<int>(variants.size()) * kChannels};
  std::unordered_map<std::u32string, int> known;
  std::u32string colours(variants.size(), 0);
  for (std::size_t pixel = 0; pixel < variants[0].pixels().size(); ++pixel) {
    bool visible = false;
    for (std::size_t i = 0; i < variants.size(); ++i) {
      colours[i] = variants[i].pixels()[pixel].argb();
      visible = visible || variants[i].pixels()[pixel].a > 0;
    }
    // A colour not yet known gets the current count as its number, and the test below recognises
    // it by that. With 3 points so far a new colour becomes 3, which equals count(), and pushing
    // its weight raises the count to 4. An old colour gives a smaller number.
    const int point =
        visible ? known.try_emplace(colours, points.count()).first->second : kTransparent;
    points.ofPixel.push_back(point);
    if (point == points.count()) {
      points.weights.push_back(0);
      for (const Image& variant : variants) {
        const Premultiplied p = premultiply(variant.pixels()[pixel]);
        points.coordinates.insert(points.coordinates.end(), {p.r, p.g, p.b, p.a});
      }
    }
    if (visible) points.weights[point] += 1;
  }
  return points;
}

// Needs at least one member, since the mean divides by their weight. The spread is the weighted
// sum of squared deviations, not divided by the weight, so a cluster of many pixels counts for
// more. Values 0 and 1 with weights 3 and 1 give a mean of 0.25 and a spread of 1 - 1/4 = 0.75.
Cluster measure(const Points& points, std::vector<int> members) {
  Cluster cluster{std::move(members)};
  for (int axis = 0; axis < points.dimensions; ++axis) {
    double weight = 0, sum = 0, squares = 0;
    for (const int point : cluster.points) {
      const double value = points[point][axis];
      weight += points.weights[point];
      sum += points.weights[point] * value;
      squares += points.weights[point] * value * value;
    }
    cluster.mean.push_back(sum / weight);
    const double spread = squares - sum * sum / weight;
    // On a tie the earlier axis stays, and a spread that rounding pushed below zero is passed
    // over, so the stored one is never negative.
    if (spread <= cluster.spread) continue;
    cluster.spread = spread;
    cluster.widestAxis = axis;
  }
  return cluster;
}

// May return fewer clusters than wanted: none without visible pixels, and no more once every
// spread is 0.
std::vector<Cluster> split(const Points& points, std::size_t wanted) {
  if (points.count() == 0) return {};
  std::vector<int> all(points.count());
  std::iota(all.begin(), all.end(), 0);
  std::vector<Cluster> clusters{measure(points, std::move(all))};
  while (clusters.size() < wanted) {
    Cluster& widest = *std::ranges::max_element(clusters, {}, &Cluster::spread);
    if (widest.spread == 0) break;
    const int axis = widest.widestAxis;
    std::vector<int> low, high;
    for (const int point : widest.points) {
      (points[point][axis] < widest.mean[axis] ? low : high).push_back(point);
    }
    if (low.empty() || high.empty()) {
      // Without this the same cluster would be picked again in the next round, and the loop would
      // not end.
      widest.spread = 0;  // It was only rounding.
      continue;
    }
    // The reference must be written through before the push_back, which may move the clusters
    // elsewhere in memory.
    widest = measure(points, std::move(low));
    clusters.push_back(measure(points, std::move(high)));
  }
  return clusters;
}

float squaredDistance(const float* point, const std::vector<float>& mean) {
  float sum = 0;
  for (std::size_t axis = 0; axis < mean.size(); ++axis) {
    sum += (point[axis] - mean[axis]) * (point[axis] - mean[axis]);
  }
  return sum;
}

/// Moves every point to the nearest mean.
void refine(const Points& points, std::vector<Cluster>& clusters) {
  // The new groups are gathered apart, so all points are compared with the old means, whatever
  // order they come in.
  std::vector<std::vector<int>> members(clusters.size());
  for (std::size_t home = 0; home < clusters.size(); ++home) {
    std::vector<std::pair<float, int>> neighbours;
    for (const Cluster& other : clusters) {
      neighbours.emplace_back(squaredDistance(clusters[home].mean.data(), other.mean),
                              neighbours.size());
    }
    std::sort(neighbours.begin(), neighbours.end());

    for (const int point : clusters[home].points) {
      const float toHome = squaredDistance(points[point], clusters[home].mean);
      std::pair<float, int> best{toHome, home};
      // The neighbours come nearest to home first, so the first one too far away ends the search.
      // These are squared distances, so twice as far is a factor of 4: for a point at 1 from home,
      // a mean at 5 is out and one at 3 is still tried.
      for (const auto& [apart, other] : neighbours) {
        // A mean more than twice as far from home as the point is cannot be nearer to it.
        if (apart > 4 * toHome) break;
        best = std::min(best, {squaredDistance(points[point], clusters[other].mean), other});
      }
      members[best.second].push_back(point);
    }
  }
  clusters.clear();
  for (std::vector<int>& group : members) {
    // A group that lost all its points has no mean and is dropped, so the clusters after it move
    // down and the palette gets fewer colours.
    if (!group.empty()) clusters.push_back(measure(points, std::move(group)));
  }
}

/// The mean colour of the visible pixels that have a transparent one to their side, without alpha.
Rgba edgeColour(const Image& image) {
  Premultiplied sum;
  const auto pixels = image.pixels();
  for (std::size_t i = 1; i + 1 < pixels.size(); ++i) {
    // Summing premultiplied colours weights each by its alpha, so a transparent pixel that passes
    // this test adds nothing.
    if (pixels[i - 1].a == 0 || pixels[i + 1].a == 0) sum.add(premultiply(pixels[i]), 1);
  }
  const Rgba mean = sum.straight();
  return {mean.r, mean.g, mean.b, 0};
}

}  // namespace

Image IndexedImage::expanded(int palette) const {
  Image image(width, height);
  for (std::size_t i = 0; i < indices.size(); ++i)
    image.pixels()[i] = palettes[palette][indices[i]];
  return image;
}

IndexedImage quantise(const Image& image, int colours) {
  return quantise(std::span(&image, 1), colours);
}

IndexedImage quantise(std::span<const Image> variants, int colours) {
  // An index is one byte, which sets the upper limit. The lower one leaves a colour for the
  // visible pixels when index 0 is taken.
  if (variants.empty() || colours < 2 || colours > 256) fail("a palette has 2 to 256 colours");
  IndexedImage result{variants[0].width(), variants[0].height()};
  for (const Image& variant : variants) {
    if (variant.width() != result.width || variant.height() != result.height) {
      fail("the colourings of one picture differ in size");
    }
  }

  const Points points = collectPoints(variants);
  // A pixel that is transparent in only some variants is still a point and does not reserve index
  // 0. With 256 colours and index 0 reserved, at most 255 clusters take the indices 1 to 255.
  const int first = std::ranges::count(points.ofPixel, kTransparent) > 0 ? 1 : 0;
  std::vector<Cluster> clusters = split(points, colours - first);
  for (int round = 0; round < kRefinements; ++round) refine(points, clusters);

  std::vector<std::uint8_t> indexOfPoint(points.count());
  for (std::size_t i = 0; i < clusters.size(); ++i) {
    // Each point is in exactly one cluster, so every entry gets filled.
    for (const int point : clusters[i].points) indexOfPoint[point] = first + i;
  }
  for (const int point : points.ofPixel) {
    result.indices.push_back(point == kTransparent ? 0 : indexOfPoint[point]);
  }
  for (std::size_t variant = 0; variant < variants.size(); ++variant) {
    // The palette starts out filled with the edge colour, which therefore stays in index 0 when
    // that is reserved, and in whatever entries the clusters leave over.
    Palette& palette = result.palettes.emplace_back(colours, edgeColour(variants[variant]));
    for (std::size_t i = 0; i < clusters.size(); ++i) {
      // A mean holds the variants one after another, in the order collectPoints stored them: the
      // third variant's colour starts at coordinate 8.
      const float* mean = &clusters[i].mean[variant * kChannels];
      palette[first + i] = Premultiplied{mean[0], mean[1], mean[2], mean[3]}.straight();
    }
  }
  return result;
}

}  // namespace datagen
