// What models and maps share in adding to the draw list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/graphics/gl_state.h"
#include "engine/graphics/primitives.h"

inline constexpr float kSolidObjectZ = 41000;
inline constexpr float kTranslucentObjectZ = 45000;

/// The z key of a textured object, by its first vertex.
constexpr float worldObjectZ(std::uint32_t firstColour, CGraDraw::EAlphaBlendMode blend) {
  const bool solid = blend == CGraDraw::ABM_DEFAULT && firstColour >> 24 == 0xFF;
  return solid ? kSolidObjectZ : kTranslucentObjectZ;
}

/// Memory that lasts until this frame has been drawn; null without room.
template <typename Element>
Element* frameMemory(std::size_t count) {
  return static_cast<Element*>(grGetVertexMemory(static_cast<int>(count * sizeof(Element))));
}
