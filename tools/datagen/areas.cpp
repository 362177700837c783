/*
 * Ties the content areas together in one table, pairing each area's name with the function that
 * plans its jobs. The order of the rows is the order of planning.
 */
#include "datagen/areas.h"

#include "datagen/animations/animations.h"
#include "datagen/audio/audio.h"
#include "datagen/effects/effects.h"
#include "datagen/fonts/fonts.h"
#include "datagen/interface/interface.h"
#include "datagen/maps/maps.h"
#include "datagen/movies/movies.h"
#include "datagen/reach/reach.h"
#include "datagen/scripts/scripts.h"
#include "datagen/skins/skins.h"
#include "datagen/tables/tables.h"
#include "datagen/texts/texts.h"
#include "datagen/units/units.h"

namespace datagen {

// The table is static, so the returned span stays valid for the whole run. A new area needs its
// header above and a row here.
std::span<const Area> allAreas() {
  // clang-format off
  static constexpr Area kAreas[] = {
      {"movies", planMovies},  // First, since its jobs take longest.
      {"texts", planTexts},
      {"tables", planTables},
      {"maps", planMaps},
      {"fonts", planFonts},
      {"audio", planAudio},
      {"animations", planAnimations},
      {"units", planUnits},
      {"interface", planInterface},
      {"skins", planSkins},
      {"effects", planEffects},
      {"scripts", planScripts},
      {"reach", planReach},
  };
  // clang-format on
  return kAreas;
}

}  // namespace datagen
