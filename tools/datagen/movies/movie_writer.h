// Ogg files with Theora pictures and Vorbis sound.
#pragma once

#include <functional>

#include "datagen/audio/sound.h"
#include "datagen/core/image/image.h"

namespace datagen {

enum class Chroma { k420, k422, k444 };

struct Footage {
  int width;  ///< Both sides are multiples of 16.
  int height;
  int framesPerSecond;
  int frameCount;
  std::function<Image(int frame)> frame;
  Chroma chroma = Chroma::k420;
};

/// A sound without samples makes a silent movie.
Bytes writeMovie(const Footage& footage, const Sound& sound);

}  // namespace datagen
