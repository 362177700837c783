#include "datagen/areas.h"

#include "datagen/fonts/fonts.h"
#include "datagen/texts/texts.h"

namespace datagen {

std::span<const Area> allAreas() {
  static constexpr Area kAreas[] = {
      {"texts", planTexts},
      {"fonts", planFonts},
  };
  return kAreas;
}

}  // namespace datagen
