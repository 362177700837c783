// Cutting a quad into a triangle strip that runs from its right edge to its left, with a pair of
// vertices on every 64-pixel page boundary that it crosses.
#pragma once

#include <cstdint>

struct SplitVertex {
  float x, y, z;
};
static_assert(sizeof(SplitVertex) == 12);

struct SplitVertexC {
  std::uint32_t colour;
  float x, y, z;
};
static_assert(sizeof(SplitVertexC) == 16);

struct SplitVertexUV {
  float u, v;
  float x, y, z;
};
static_assert(sizeof(SplitVertexUV) == 20);

struct SplitVertexUVC {
  float u, v;
  std::uint32_t colour;
  float x, y, z;
};
static_assert(sizeof(SplitVertexUVC) == 24);

struct [[gnu::packed]] SplitVertex16 {
  std::int16_t x, y;
  std::int32_t z;
};
static_assert(sizeof(SplitVertex16) == 8);

struct [[gnu::packed]] SplitVertexC16 {
  std::uint16_t colour;
  std::int16_t x, y;
  std::int32_t z;
};
static_assert(sizeof(SplitVertexC16) == 10);

struct [[gnu::packed]] SplitVertexUV16 {
  std::uint16_t u, v;
  std::int16_t x, y;
  std::int32_t z;
};
static_assert(sizeof(SplitVertexUV16) == 12);

struct [[gnu::packed]] SplitVertexUVC16 {
  std::uint16_t u, v;
  std::uint16_t colour;
  std::int16_t x, y;
  std::int32_t z;
};
static_assert(sizeof(SplitVertexUVC16) == 14);

extern "C" {

/// The colour `t` of the way from `a` to `b`, each channel truncated.
std::uint32_t sNeutralColors(std::uint32_t a, std::uint32_t b, float t);
/// The same for four bits a channel.
std::uint16_t sNeutralColors_16(std::uint16_t a, std::uint16_t b, float t);

// Each takes four vertices in any order and returns 1 with a new block, which the caller frees with
// _glFree, or 0 for a quad that lies off the screen.
int glPolyPageSplit(const SplitVertex* quad, SplitVertex** strip, int* count);
int glColPolyPageSplit(const SplitVertexC* quad, SplitVertexC** strip, int* count);
int glUVPolyPageSplit(const SplitVertexUV* quad, SplitVertexUV** strip, int* count);
int glUVCPolyPageSplit(const SplitVertexUVC* quad, SplitVertexUVC** strip, int* count);
int glPolyPageSplit16(const SplitVertex16* quad, SplitVertex16** strip, int* count);
int glColPolyPageSplit16(const SplitVertexC16* quad, SplitVertexC16** strip, int* count);
int glUVPolyPageSplit16(const SplitVertexUV16* quad, SplitVertexUV16** strip, int* count);
int glUVCPolyPageSplit16(const SplitVertexUVC16* quad, SplitVertexUVC16** strip, int* count);

}  // extern "C"
