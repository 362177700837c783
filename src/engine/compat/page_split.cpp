/*
 * Cuts a quad at 64-pixel columns and returns the pieces as one vertex strip. The eight exported
 * calls differ in vertex type and share the split template, which copies the corners, drops a quad
 * lying wholly past one screen edge, sorts the corners, walks the boundaries from right to left
 * and copies the result to a heap block. The order of these steps matters: cut relies on the
 * sorting done by arrange, and on the off-screen test having left at least one corner at x >= 0.
 * No state is kept between calls.
 */
#include "engine/compat/page_split.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/compat/file_io.h"
#include "engine/compat/system.h"

namespace {

constexpr int kScreenRight = 480;
constexpr int kScreenBottom = 272;
constexpr int kPageWidth = 64;
constexpr int kLastBoundary = 512;
// Four corners plus a pair on each of the nine boundaries from 0 to 512 make 22. This bounds the
// stack array in split, so it has to match the loop in cut.
constexpr int kMostVertices = 4 + 2 * (kLastBoundary / kPageWidth + 1);

template <typename Vertex>
using Quad = std::array<Vertex, 4>;

// Works in float and truncates towards zero for integer types: halfway from 0 to 255 is 127.
template <typename T>
T mix(T from, T to, float t) {
  const auto start = static_cast<float>(from);
  return static_cast<T>(start + (static_cast<float>(to) - start) * t);
}

// Channels are mixed one at a time so that none carries into its neighbour.
std::uint32_t mixChannels(std::uint32_t a, std::uint32_t b, float t, int bits) {
  const std::uint32_t mask = (1u << bits) - 1;
  std::uint32_t mixed = 0;
  for (int shift = 0; shift < 4 * bits; shift += bits) {
    mixed |= (mix<int>(a >> shift & mask, b >> shift & mask, t) & mask) << shift;
  }
  return mixed;
}

/// The point of an edge at x = `boundary`.
template <typename Vertex>
Vertex crossing(const Vertex& from, const Vertex& to, int boundary) {
  // edgesCut picks edges with one end on each side of the boundary, so the two x values differ and
  // the divisor is not zero.
  const float t = static_cast<float>(boundary - from.x) / static_cast<float>(to.x - from.x);
  Vertex point = from;
  point.x = static_cast<decltype(point.x)>(boundary);
  point.y = mix(from.y, to.y, t);
  point.z = mix(from.z, to.z, t);
  if constexpr (requires { point.u; }) {
    point.u = mix(from.u, to.u, t);
    point.v = mix(from.v, to.v, t);
  }
  if constexpr (requires { point.colour; }) {
    // The field's size gives the channel width: four bytes mean 8 bits, two bytes mean 4.
    point.colour = mixChannels(from.colour, to.colour, t, sizeof point.colour * 2);
  }
  return point;
}

// All four corners must lie past the same side. The comparisons are strict, so a quad that just
// touches the edge is kept.
template <typename Vertex>
bool isOffScreen(const Quad<Vertex>& quad) {
  const auto all = [&quad](auto test) { return std::ranges::all_of(quad, test); };
  return all([](const Vertex& v) { return v.y < 0; }) ||
         all([](const Vertex& v) { return v.y > kScreenBottom; }) ||
         all([](const Vertex& v) { return v.x < 0; }) ||
         all([](const Vertex& v) { return v.x > kScreenRight; });
}

/// Puts the right pair first, so that the long edges are 0-2 and 1-3.
template <typename Vertex>
void arrange(Quad<Vertex>& quad) {
  for (auto place = quad.begin(); place != quad.end(); ++place) {
    std::iter_swap(place, std::max_element(place, quad.end(), [](const Vertex& a, const Vertex& b) {
                     return a.x != b.x ? a.x < b.x : a.y < b.y;
                   }));
  }
  // Gives the left pair the same vertical order as the right pair; otherwise edges 0-2 and 1-3
  // could cross.
  if ((quad[0].y <= quad[1].y) != (quad[2].y <= quad[3].y)) std::swap(quad[2], quad[3]);
}

struct Edge {
  int from, to;
};

/// The two edges that a boundary cuts once these corners lie to its right.
std::array<Edge, 2> edgesCut(const std::array<bool, 4>& passed) {
  // Corner 0 is passed by now, corner 1 is passed no later than 2 or 3, and cut stops once both of
  // those are in, so four cases remain.
  if (!passed[1]) return {{{0, 1}, {0, 2}}};
  if (passed[2]) return {{{1, 3}, {2, 3}}};
  if (passed[3]) return {{{0, 2}, {2, 3}}};
  return {{{0, 2}, {1, 3}}};
}

/// Returns the number of vertices written to `strip`.
template <typename Vertex>
int cut(const Quad<Vertex>& quad, Vertex* strip) {
  int count = 0;
  std::array<bool, 4> passed{};
  // For a quad from (0, 0) to (100, 50) the walk starts at 64. The two corners at x = 100 go out,
  // then the crossings (64, 50) and (64, 0), and boundary 0 adds the last two corners: six
  // vertices. Parts left of 0 are cut off, because the walk ends there.
  const int first = quad[0].x < kLastBoundary
                        ? static_cast<int>(quad[0].x) / kPageWidth * kPageWidth
                        : kLastBoundary;
  for (int boundary = first; boundary >= 0; boundary -= kPageWidth) {
    for (int corner = 0; corner < 4; ++corner) {
      if (passed[corner] || quad[corner].x < boundary) continue;
      passed[corner] = true;
      strip[count++] = quad[corner];
    }
    // Corners 0 and 1 lie no further left than these, so all four have been written.
    if (passed[2] && passed[3]) break;
    for (const auto [from, to] : edgesCut(passed)) {
      strip[count++] = crossing(quad[from], quad[to], boundary);
    }
  }
  return count;
}

template <typename Vertex>
int split(const char* section, const Vertex* corners, Vertex** strip, int* count) {
  const ProfileScope profile(section);
  Quad<Vertex> quad{corners[0], corners[1], corners[2], corners[3]};
  if (isOffScreen(quad)) return 0;
  arrange(quad);

  // The vertex count is known only after cutting, so the strip is built on the stack and the heap
  // block gets the exact size.
  Vertex vertices[kMostVertices];
  const int used = cut(quad, vertices);
  void* const block = glMallocAlign16(used * sizeof(Vertex));
  // An exhausted heap also gives 0, with `strip` and `count` left untouched.
  if (!block) return 0;
  *strip = static_cast<Vertex*>(std::memcpy(block, vertices, used * sizeof(Vertex)));
  *count = used;
  return 1;
}

}  // namespace

std::uint32_t sNeutralColors(std::uint32_t a, std::uint32_t b, float t) {
  return mixChannels(a, b, t, 8);
}

// Halfway from 0xF000 to 0x0000 is 0x7000, since 7.5 is truncated.
std::uint16_t sNeutralColors_16(std::uint16_t a, std::uint16_t b, float t) {
  return static_cast<std::uint16_t>(mixChannels(a, b, t, 4));
}

int glPolyPageSplit(const SplitVertex* quad, SplitVertex** strip, int* count) {
  // Taking __func__ here names the profile section after the exported call instead of after split.
  return split(__func__, quad, strip, count);
}

int glColPolyPageSplit(const SplitVertexC* quad, SplitVertexC** strip, int* count) {
  return split(__func__, quad, strip, count);
}

int glUVPolyPageSplit(const SplitVertexUV* quad, SplitVertexUV** strip, int* count) {
  return split(__func__, quad, strip, count);
}

int glUVCPolyPageSplit(const SplitVertexUVC* quad, SplitVertexUVC** strip, int* count) {
  return split(__func__, quad, strip, count);
}

int glPolyPageSplit16(const SplitVertex16* quad, SplitVertex16** strip, int* count) {
  return split(__func__, quad, strip, count);
}

int glColPolyPageSplit16(const SplitVertexC16* quad, SplitVertexC16** strip, int* count) {
  return split(__func__, quad, strip, count);
}

int glUVPolyPageSplit16(const SplitVertexUV16* quad, SplitVertexUV16** strip, int* count) {
  return split(__func__, quad, strip, count);
}

int glUVCPolyPageSplit16(const SplitVertexUVC16* quad, SplitVertexUVC16** strip, int* count) {
  return split(__func__, quad, strip, count);
}
