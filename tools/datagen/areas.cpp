#include "datagen/areas.h"

#include "datagen/audio/audio.h"
#include "datagen/animations/animations.h"
#include "datagen/fonts/fonts.h"
#include "datagen/texts/texts.h"

namespace datagen {

std::span<const Area> allAreas() {
  static constexpr Area kAreas[] = {
      {"texts", planTexts},
      {"fonts", planFonts},
      {"audio", planAudio},
      {"animations", planAnimations},
  };
  return kAreas;
}

}  // namespace datagen
