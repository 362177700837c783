// An installed outline font, drawn without hinting at any stretch. One belongs to one job.
#pragma once

#include <memory>

#include "datagen/core/image/image.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace datagen {

/// In ems, from the pen on the baseline. Y grows upward.
struct GlyphMetrics {
  double left, right, bottom, top;
  double advance;
};

/// From ems to texels, whose y grows downward.
struct GlyphPlacement {
  double penX, baseline;
  double scaleX, scaleY;
  double descenderScale;  ///< In place of scaleY below the baseline.
};

class Typeface {
 public:
  Typeface(const std::string& family, const std::string& style, const Where& where);

  bool has(char32_t character) const;
  GlyphMetrics metrics(char32_t character);

  /// A square cell of one colour. `swell` moves the glyph's edge outward, in texels.
  Image draw(char32_t character, const GlyphPlacement& placement, int cell, Rgba colour,
             double swell = 0);

 private:
  void load(char32_t character);

  std::shared_ptr<FT_LibraryRec_> library_;
  FT_FaceRec_* face_ = nullptr;  // Freed with the library.
};

}  // namespace datagen
