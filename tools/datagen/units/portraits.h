// Faces for menus and bust-ups for talks, in both skins, from the drawings of a look.
#pragma once

#include "datagen/core/image/image.h"
#include "datagen/core/plan.h"
#include "datagen/units/look.h"

namespace datagen {

/// The look's swf textures.
void addFaces(Job& job, const Look& look);

/// face.dat, with the looks that have a face.
void addClassicFaces(Job& job, std::span<const Look> looks);

void addBust(Job& job, const Look& look, const Toml& mood, int number);

/// The whole figure, cheering in front of `glow`, which must be square.
void addCheer(Job& job, const Look& look, Image glow, const std::string& file);

}  // namespace datagen
