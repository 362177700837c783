/*
 * Finds an installed font through fontconfig, opens it with FreeType from bytes in memory, and
 * turns single glyphs into images. metrics() and draw() both load the glyph into the face's one
 * slot, in unscaled font units, and divide by the units per em. A caller measures in ems, works
 * out a placement from that and passes it to draw(), which reshapes the outline in the slot, so
 * each call loads it afresh.
 */
#include "datagen/fonts/typeface.h"

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>
#include <freetype/ftbbox.h>
#include <freetype/ftoutln.h>

#include <cmath>

#include "datagen/core/source/sources.h"

namespace datagen {
namespace {

/// FreeType counts in 64ths of a texel.
FT_Pos toFixed(double texels) { return std::lround(texels * 64); }

std::string findFontFile(const std::string& family, const std::string& style, const Where& where) {
  FcPattern* wanted = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family.c_str(), FC_STYLE,
                                     FcTypeString, style.c_str(), nullptr);
  FcObjectSet* fields = FcObjectSetBuild(FC_FILE, FC_STYLE, nullptr);
  // Lists only fonts that match the family and style, with no nearest substitute, so a missing
  // font ends in the failure below. Of several matches the first is taken.
  FcFontSet* fonts = FcFontList(nullptr, wanted, fields);
  FcChar8* file = nullptr;
  if (fonts && fonts->nfont > 0) FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &file);
  // The string belongs to the font set, so it is copied before the set is destroyed.
  const std::string path = file ? reinterpret_cast<const char*>(file) : "";
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(fields);
  FcPatternDestroy(wanted);
  if (path.empty()) fail(where, "the font " + family + " " + style + " is not installed");
  return path;
}

}  // namespace

Typeface::Typeface(const std::string& family, const std::string& style, const Where& where) {
  const std::string& file = readSource(findFontFile(family, style, where), where);
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) fail("FreeType does not start");
  library_.reset(library, FT_Done_FreeType);
  const auto* bytes = reinterpret_cast<const FT_Byte*>(file.data());
  // FreeType does not copy the bytes: they must stay in place for as long as the face is used.
  if (FT_New_Memory_Face(library, bytes, file.size(), 0, &face_) != 0) {
    fail(where, "the font " + family + " cannot be read");
  }
}

// Index 0 is the font's glyph for missing characters.
bool Typeface::has(char32_t character) const { return FT_Get_Char_Index(face_, character) != 0; }

void Typeface::load(char32_t character) {
  if (FT_Load_Char(face_, character, FT_LOAD_NO_SCALE) != 0) {
    fail(format("the glyph of U+%04X cannot be read", static_cast<unsigned>(character)));
  }
}

GlyphMetrics Typeface::metrics(char32_t character) {
  load(character);
  FT_BBox box{};
  FT_Outline_Get_BBox(&face_->glyph->outline, &box);
  const double em = face_->units_per_EM;
  return {box.xMin / em, box.xMax / em, box.yMin / em, box.yMax / em, face_->glyph->advance.x / em};
}

Image Typeface::draw(char32_t character, const GlyphPlacement& placement, int cell, Rgba colour,
                     double swell) {
  load(character);
  FT_Outline& outline = face_->glyph->outline;
  const double em = face_->units_per_EM;
  // FreeType's y grows upward, so the baseline is flipped: in a cell of 40 texels, a baseline 30
  // from the top lies at 10. The two vertical scales meet at y = 0, which leaves the baseline
  // unmoved.
  for (FT_Vector& point : std::span(outline.points, outline.n_points)) {
    const double scaleY = point.y < 0 ? placement.descenderScale : placement.scaleY;
    // Emboldening grows a shape up and to the right only.
    point = {toFixed(placement.penX + point.x / em * placement.scaleX - swell),
             toFixed(cell - placement.baseline + point.y / em * scaleY - swell)};
  }
  // A swell of 1 widens the shape by 2 texels in all, and the shift above leaves 1 on each side.
  FT_Outline_Embolden(&outline, toFixed(2 * swell));

  std::vector<unsigned char> coverage(cell * cell);
  FT_Bitmap bitmap{};
  bitmap.rows = bitmap.width = bitmap.pitch = cell;
  bitmap.buffer = coverage.data();
  bitmap.num_grays = 256;
  bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  FT_Outline_Get_Bitmap(library_.get(), &outline, &bitmap);

  Image image(cell, cell, colour);
  // Every pixel has the full colour, and only its alpha follows the coverage.
  for (int i = 0; i < cell * cell; ++i) image.pixels()[i].a = coverage[i] * colour.a / 255;
  return image;
}

}  // namespace datagen
