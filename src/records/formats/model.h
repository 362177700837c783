// The 3D model container (.psp3d, and the models inside a map's .datpsp): rigid parts that are
// moved by keys. The records follow one another without any alignment, hence the packed structs.
//
//   stcPsp3dHeader
//   scene lookup table     lookupSize bytes, filled up to a multiple of 16
//   each scene             stcPsp3dScene, then for each part:
//                            stcPsp3dPart, its keys, its alpha keys, its extra bytes
//   each mesh              stcPsp3dMesh, then for each strip: stcPsp3dStrip, its vertices
//   each texture           stcPsp3dTexture, then a TXP image (txp.h)
//
// Distances are world units (a map cell is 12) and y points down. Nothing is lit and no side is
// culled, so shading belongs in the vertex colours. Every strip is textured; textures repeat and
// are filtered. Reserved fields are written as 0.
#pragma once

#include <cstddef>
#include <cstdint>

namespace model {

inline constexpr std::size_t kLookupAlignment = 16;
/// As a part's mesh: it draws nothing. As its parent: it hangs on the work itself.
inline constexpr std::uint16_t kNone = 0xFFFF;

// What one stored step stands for.
inline constexpr float kTranslationUnit = 0.1f;
inline constexpr float kRotationUnit = 0.001f;  ///< Radians.
inline constexpr float kScaleUnit = 0.01f;
inline constexpr float kOpacityUnit = 0.0001f;
/// The stored value of a texture coordinate of 1, and of a position at the mesh's vertex scale.
inline constexpr float kVertexOne = 32767.0f;

enum Billboard : std::uint8_t { kNoBillboard, kFacesCamera, kTurnsUpright };

/// Bits of stcPsp3dKey::interpolated. A clear bit holds the value until the next key.
enum Interpolated : std::uint16_t { kTranslation = 1, kRotation = 2, kScale = 4 };

/// Only kAlphaBlend writes depth. Any other code means "as the strip before".
enum Blend : std::uint8_t { kAlphaBlend, kAdd, kSubtract, kMultiply };

/// When a map object's strip is drawn. Effects draw all their strips at once.
enum Priority : std::uint8_t {
  kMapPass6,
  kWithGround,  ///< Just before the map's faces: the one for solid scenery.
  kMapPass7,
  kMapPass5,
};

}  // namespace model

struct [[gnu::packed]] stcPsp3dHeader {
  std::uint8_t reserved[4];
  /// With a table, a scene number indexes it and the byte there is the scene. 0: no table.
  std::uint16_t lookupSize;
  std::uint16_t sceneCount;
  std::uint16_t meshCount;
  std::uint16_t textureCount;
  std::uint8_t reservedTail[4];
};
static_assert(sizeof(stcPsp3dHeader) == 16);

/// One effect or prop. A map object always plays scene 0.
struct [[gnu::packed]] stcPsp3dScene {
  std::int32_t frameCount;  ///< Playback goes back to frame 0 on reaching it.
  std::uint8_t partCount;
  std::uint8_t billboard;  ///< A model::Billboard.
  std::uint8_t reserved[2];
  float scrollU;  ///< Texture widths a frame.
  float scrollV;
};
static_assert(sizeof(stcPsp3dScene) == 16);

struct [[gnu::packed]] stcPsp3dPart {
  std::uint16_t mesh;
  std::uint16_t parent;         ///< A part of the same scene. Parents must form no cycle.
  std::uint16_t drawFirst;      ///< Set on a part and on its parent: the part is drawn before it.
  std::uint16_t keyCount;       ///< Without keys the part sits at its parent.
  std::uint16_t alphaKeyCount;  ///< Without them it is opaque.
  std::uint16_t extraBytes;     ///< Skipped.
  std::uint8_t reserved[4];
};
static_assert(sizeof(stcPsp3dPart) == 16);

/// Keys ascend in time. The last is held; a frame before the first extrapolates.
struct [[gnu::packed]] stcPsp3dKey {
  float time;  ///< Frames.
  std::int16_t translation[3];
  std::int16_t rotation[3];  ///< About x, y, z; applied in the order z, x, y.
  std::int16_t scale[3];     ///< 100 leaves the size as it is.
  std::uint16_t interpolated;
};
static_assert(sizeof(stcPsp3dKey) == 24);

/// A part's opacity is not passed on to its children.
struct [[gnu::packed]] stcPsp3dAlphaKey {
  float time;
  std::int16_t opacity;       ///< 10000 is opaque.
  std::int16_t interpolated;  ///< Non-zero: toward the next key.
};
static_assert(sizeof(stcPsp3dAlphaKey) == 8);

struct [[gnu::packed]] stcPsp3dMesh {
  std::uint8_t stripCount;
  std::uint8_t billboard;  ///< Non-zero: the part that shows it is turned toward the camera.
  std::uint8_t reserved[2];
  float vertexScale;
  std::uint8_t reservedTail[8];
};
static_assert(sizeof(stcPsp3dMesh) == 16);

/// Triangles that share a texture and a blend: every three vertices are one.
struct [[gnu::packed]] stcPsp3dStrip {
  std::uint16_t vertexCount;
  std::uint8_t reserved[20];
  std::uint8_t blend;  ///< A model::Blend.
  std::uint8_t reservedBlend;
  std::uint32_t texture;
  std::uint8_t reservedTexture[3];
  std::uint8_t priority;  ///< A model::Priority.
};
static_assert(sizeof(stcPsp3dStrip) == 32 && offsetof(stcPsp3dStrip, texture) == 24);

struct [[gnu::packed]] stcPsp3dVertex {
  std::uint16_t u;
  std::uint16_t v;
  std::uint32_t colour;  ///< 0xAABBGGRR, where 255 is full.
  std::int16_t x;
  std::int16_t y;
  std::int16_t z;
  std::uint16_t reserved;
};
static_assert(sizeof(stcPsp3dVertex) == 16);

struct [[gnu::packed]] stcPsp3dTexture {
  /// On the first of several consecutive textures that show in turn: their number. Else 0.
  std::uint16_t animationLength;
  std::uint16_t reserved;
  std::uint16_t endFrame;  ///< The last frame of the cycle on which this texture shows.
  std::uint16_t reservedFrame;
  std::uint32_t size;  ///< Of the TXP image.
  std::uint32_t reservedTail;
};
static_assert(sizeof(stcPsp3dTexture) == 16);
