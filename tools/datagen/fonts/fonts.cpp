#include "datagen/fonts/fonts.h"

#include <algorithm>
#include <map>
#include <set>

#include "datagen/core/image/atlas.h"
#include "datagen/core/image/svg.h"
#include "datagen/core/source/checks.h"
#include "datagen/core/source/toml.h"
#include "datagen/core/writers/txp.h"
#include "datagen/fonts/glyph_box.h"
#include "datagen/fonts/typeface.h"
#include "datagen/texts/every_text.h"
#include "records/formats/font.h"

namespace datagen {
namespace {

/// The game finds a glyph's page by the square of the code size, and its cell in rows as wide as
/// the page. The new skin's cell is the largest that lets a page hold its 25 rows of 25. The
/// classic skin has one page that reaches 64 x 64 glyphs: its cell is the largest that lets that
/// page, 1024 wide and twice as tall, hold all the glyphs. The more characters, the smaller they
/// are drawn there, down to the 16 texels of 64 to a row.
constexpr int kNewCell = font_format::kPageWidth / font_format::kNewCodeSize;
constexpr int kSmallestCell = font_format::kPageWidth / font_format::kClassicCodeSize;
constexpr int kClassicPageHeight = 2 * font_format::kPageWidth;

// In screen units.
constexpr double kBaseline = 11.1;
constexpr double kMargin = 0.35;     ///< Kept free of ink on every side, for the outline.
constexpr double kLetterGap = 1.0;   ///< The least room between two letters' ink.
constexpr double kNarrowestInk = 2;  ///< No glyph is squeezed below this, whatever its advance.
constexpr double kStemWidth = 2.2;
constexpr double kSymbolStroke = 1.3;

struct FontFile {
  const char* name;
  Skin skin;
  Destination destination;
  int pages;
  int codeSize;
  int cell;  ///< In texels, square; 0 for as large as lets the one page hold every glyph.

  int cellsPerPage() const { return codeSize * codeSize; }
  int room() const { return pages * cellsPerPage(); }
};

constexpr FontFile kFontFiles[] = {
    {"new", Skin::kNew, to::kNewFont, font_format::kNewPages, font_format::kNewCodeSize, kNewCell},
    {"classic", Skin::kClassic, to::kClassicFont, font_format::kClassicPages,
     font_format::kClassicCodeSize, 0},
};

/// The cell that a font's glyphs get, or 0 when they do not fit.
int cellFor(const FontFile& file, int glyphs) {
  if (glyphs > file.room()) return 0;
  if (file.cell != 0) return file.cell;
  for (int cell = kNewCell; cell > kSmallestCell; --cell) {
    if ((font_format::kPageWidth / cell) * (kClassicPageHeight / cell) >= glyphs) return cell;
  }
  return kSmallestCell;
}

struct Look {
  double size;     ///< Units to the em.
  double stretch;  ///< How much a letter may be widened to fill its advance.
  double outline;  ///< In texels of the new skin's cell, like the shadow's drop.
  double shadow;
  Rgba edgeColour;
  int cell;

  int drawnTexels() const { return cell - 2; }
  /// Outline and shadow keep their width in screen units whatever the cell.
  double texels(double newSkinTexels) const { return newSkinTexels * cell / kNewCell; }
};

using Glyphs = std::map<char32_t, Image>;

/// Each character that the texts use, and where it is used first.
using TextCharacters = std::map<char32_t, Where>;

Look readLook(const Toml& font, int cell) {
  font.allowOnly({"family", "style", "size", "stretch", "outline", "shadow", "edge_colour",
                  "kanji_style", "kanji_outline"});
  return {font["size"].number(),
          font["stretch"].number(),
          font["outline"].number(),
          font["shadow"].number(),
          parseColour(font["edge_colour"].text(), font.where()),
          cell};
}

/// Kanji have many strokes in the same square: a heavy face with a thick edge fills them in.
bool isKanji(char32_t character) {
  return (character >= 0x4E00 && character <= 0x9FFF) ||
         (character >= 0x3400 && character <= 0x4DBF) || character == U'々';
}

/// The pen's x and the units to the em that set a glyph well in its advance.
std::pair<double, double> fitAcross(char32_t character, const GlyphMetrics& glyph,
                                    const GlyphBox& box, const Look& look) {
  const double ink = std::max(glyph.right - glyph.left, 0.01);
  const double advance = std::max<double>(box.advance, kNarrowestInk + kLetterGap);
  const double room = std::min(advance - kLetterGap, box.width - 2 * kMargin);
  if (character > '~') {
    // Full-width punctuation keeps to its own side of the square.
    const double scale = std::min(look.size * look.stretch, room / std::max(ink, glyph.advance));
    return {(advance - glyph.advance * scale) / 2, scale};
  }
  if (character == 'j' || character == '1') {
    // The eye spaces a j or a 1 by its stem, so that is centred: the cell's edge shortens a j's
    // hook, and a 1's flag no longer pushes the stem against what follows it.
    return {(advance + kStemWidth) / 2 - glyph.right * look.size, look.size};
  }
  const double scale = std::min(look.size * look.stretch, room / ink);
  const double left = std::max((advance - ink * scale) / 2 - box.right, kMargin);
  return {left - glyph.left * scale, scale};
}

GlyphPlacement place(char32_t character, const GlyphMetrics& glyph, const GlyphBox& box,
                     const Look& look) {
  const auto [penX, scaleX] = fitAcross(character, glyph, box, look);
  const double baseline = kBaseline - box.down;
  const auto within = [&](double room, double ems) {
    return ems * look.size > room ? room / ems : look.size;
  };
  const double scaleUp = within(baseline - (box.down > 0 ? 0 : kMargin), glyph.top);
  const double scaleDown = within(kGlyphHeight - kMargin - kBaseline, -glyph.bottom);

  const double texelsAcross = static_cast<double>(look.drawnTexels()) / box.width;
  const double texelsDown = static_cast<double>(look.drawnTexels()) / kGlyphHeight;
  return {1 + penX * texelsAcross, 1 + baseline * texelsDown, scaleX * texelsAcross,
          scaleUp * texelsDown, scaleDown * texelsDown};
}

/// White, which the game tints, over a dark edge that keeps it legible on any ground.
/// `draw(colour, swell, drop)` gives one layer; the last two are in texels.
template <typename Draw>
Image drawLayers(const Look& look, Draw draw) {
  const double outline = look.texels(look.outline);
  Image cell = draw(look.edgeColour, outline, look.texels(look.shadow));
  cell.draw(draw(look.edgeColour, outline, 0), 0, 0);
  cell.draw(draw(Rgba{255, 255, 255, 255}, 0, 0), 0, 0);
  return cell;
}

/// The character of the typeface that stands for this one. Full-width forms borrow the plain ones.
char32_t shapeFor(const Typeface& face, char32_t character) {
  if (face.has(character)) return character;
  if (character == U'￥') return U'¥';
  return character >= U'！' && character <= U'～' ? character - kFullWidthOffset : character;
}

Image drawLetter(Typeface& face, char32_t character, Skin skin, const Look& look) {
  const char32_t shape = shapeFor(face, character);
  const GlyphPlacement placement =
      place(character, face.metrics(shape), glyphBox(skin, character), look);
  return drawLayers(look, [&](Rgba colour, double swell, double drop) {
    GlyphPlacement dropped = placement;
    dropped.penX += drop / 2;
    dropped.baseline += drop;
    return face.draw(shape, dropped, look.cell, colour, swell);
  });
}

/// A symbol that the typeface lacks, from SVG elements on the glyph box.
Image drawSymbol(const Toml& elements, const Look& look, const Substitutions& values = {}) {
  const double texel = static_cast<double>(kGlyphHeight) / look.drawnTexels();
  return drawLayers(look, [&](Rgba colour, double swell, double drop) {
    const std::string ink = colourText(colour);
    const std::string group = format(
        "<g fill='%s' stroke='%s' opacity='%g' stroke-width='%g' stroke-linejoin='round' "
        "stroke-linecap='round' transform='translate(%g %g)'>%s</g>",
        ink.c_str(), ink.c_str(), colour.a / 255.0, kSymbolStroke + 2 * swell * texel,
        drop / 2 * texel, drop * texel, elements.text().c_str());
    return Svg::ofElements(kFullWidth, kGlyphHeight, group, elements.where(), values)
        .renderAtSize(look.drawnTexels(), look.drawnTexels())
        .cropped({-1, -1, look.cell, look.cell});
  });
}

void drawSymbols(Glyphs& glyphs, const Toml& source, const Look& look) {
  for (const Toml& symbol : source["symbols"].items()) {
    for (const char32_t character : decodeUtf8(symbol.key(), symbol.where())) {
      glyphs[character] = drawSymbol(symbol, look);
    }
  }
  for (char32_t character = U'①'; character <= U'⑳'; ++character) {
    const std::string number = std::to_string(character - U'①' + 1);
    glyphs[character] = drawSymbol(source["circled_number"], look, {{"number", number}});
  }
}

/// A text of single characters, or a pair that spans a range.
std::u32string readCharacters(const Toml& item) {
  if (item.isText()) return decodeUtf8(item.text(), item.where());
  std::u32string ends;
  for (const Toml& end : item.items()) ends += decodeUtf8(end.text(), end.where());
  if (ends.size() != 2) fail(item.where(), "a range is a first and a last character");
  std::u32string range;
  for (char32_t character = ends[0]; character <= ends[1]; ++character) range += character;
  return range;
}

/// The character's UTF-8 bytes, from the top byte down. These sort as the characters do.
std::uint32_t packedCode(char32_t character) {
  if (character < 0x80) return character << 24;
  const int length = character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
  std::uint32_t code = 0;
  for (int i = 1; i < length; ++i, character >>= 6)
    code = code >> 8 | (0x80 | (character & 0x3F)) << 24;
  return code >> 8 | (0xFF00 >> length | character) << 24;
}

bool isPicture(char32_t character) {
  return font_format::kPictureCharacters.find(character) != std::u32string_view::npos;
}

void noteCharacters(TextCharacters& characters, std::string_view text, const Where& where) {
  for (const char32_t character : decodeUtf8(text, where)) {
    if (character >= ' ' && !isPicture(character)) characters.try_emplace(character, where);
  }
}

/// What the texts of every language draw through the fonts.
TextCharacters readTextCharacters() {
  TextCharacters characters;
  for (const Language language : kLanguages) {
    visitEveryText(language, [&](std::string_view text, const Where& where) {
      noteCharacters(characters, text, where);
    });
  }
  return characters;
}

std::string describe(char32_t character) {
  std::string text;
  for (std::uint32_t code = packedCode(character); code != 0; code <<= 8) text += char(code >> 24);
  return format("%s (U+%04X)", text.c_str(), static_cast<unsigned>(character));
}

/// The characters that come from SVG.
std::u32string symbolCharacters(const Toml& source) {
  std::u32string characters;
  for (const Toml& symbol : source["symbols"].items())
    characters += decodeUtf8(symbol.key(), symbol.where());
  for (char32_t character = U'①'; character <= U'⑳'; ++character) characters += character;
  return characters;
}

struct Drawn {
  Glyphs glyphs;
  int cell;
};

Drawn drawGlyphs(const Toml& source, const TextCharacters& texts, const FontFile& file) {
  const Toml font = source[file.name];
  Typeface face(font["family"].text(), font["style"].text(), font.where());
  Typeface kanjiFace(font["family"].text(), font.textOr("kanji_style", font["style"].text()),
                     font.where());
  const std::u32string symbols = symbolCharacters(source);
  std::set<char32_t> all(symbols.begin(), symbols.end());
  std::vector<char32_t> letters;
  const auto add = [&](char32_t character, const Where& where) {
    if (!all.insert(character).second) return;
    if (!face.has(shapeFor(face, character))) {
      fail(where, format("the %s skin's font has no %s", file.name, describe(character).c_str()));
    }
    letters.push_back(character);
  };
  for (const Toml& item : source["characters"].items()) {
    for (const char32_t character : readCharacters(item)) add(character, item.where());
  }
  for (const auto& [character, where] : texts) add(character, where);

  const int cell = cellFor(file, std::ssize(all));
  if (cell == 0) {
    fail(font.where(), format("the %s skin's font has room for %d characters, not %zu", file.name,
                              file.room(), all.size()));
  }
  const Look look = readLook(font, cell);
  Look kanjiLook = look;
  kanjiLook.outline = font.numberOr("kanji_outline", look.outline);
  Drawn drawn{{}, cell};
  drawSymbols(drawn.glyphs, source, look);
  for (const char32_t character : letters) {
    drawn.glyphs[character] = isKanji(character)
                                  ? drawLetter(kanjiFace, character, file.skin, kanjiLook)
                                  : drawLetter(face, character, file.skin, look);
  }
  return drawn;
}

Bytes writeCodeTable(const Glyphs& glyphs, int cell) {
  ByteWriter table;
  table.put(FontHeader{.count = static_cast<std::uint16_t>(glyphs.size()),
                       .cellWidth = static_cast<std::uint8_t>(cell),
                       .cellHeight = static_cast<std::uint8_t>(cell)});
  for (const auto& [character, image] : glyphs) table.put(packedCode(character));
  return table.take();
}

/// The game loads every page, so those that no glyph reaches are there too, but tiny.
std::vector<Image> layOutPages(const Glyphs& glyphs, const FontFile& file, int cell) {
  std::vector<Image> pages(file.pages, Image(kSmallestTexture, kSmallestTexture));
  const int perPage = file.cellsPerPage(), perRow = font_format::kPageWidth / cell;
  int index = 0;
  for (const auto& [character, image] : glyphs) {
    Image& page = pages[index / perPage];
    const int slot = index++ % perPage;
    if (slot == 0) {
      const int cells = std::min<int>(std::ssize(glyphs) - index + 1, perPage);
      const int rows = (cells + perRow - 1) / perRow;
      page = Image(font_format::kPageWidth, textureSizeFor(rows * cell));
    }
    page.paste(image, slot % perRow * cell, slot / perRow * cell);
  }
  return pages;
}

/// A line as the game sets it, at `zoom` pixels a unit.
Image sampleLine(const Toml& line, const Glyphs& glyphs, Skin skin, int cell, int zoom) {
  const int drawnTexels = cell - 2;
  constexpr int kSpace = 3;
  Image picture(380 * zoom, (kGlyphHeight + 2) * zoom, {38, 44, 78, 255});
  int pen = 2;
  for (const char32_t character : readCharacters(line)) {
    const GlyphBox box = glyphBox(skin, character);
    if (glyphs.contains(character)) {
      const Image drawn = glyphs.at(character).cropped({1, 1, drawnTexels, drawnTexels});
      picture.draw(drawn.resized(box.width * zoom, kGlyphHeight * zoom), (pen + box.right) * zoom,
                   (1 + box.down) * zoom);
    }
    pen += character == ' ' ? kSpace : box.advance;
  }
  return picture;
}

void buildFont(Job& job, const TextCharacters& texts, const FontFile& file) {
  const Toml source = Toml::load("fonts/fonts.toml");
  const auto [glyphs, cell] = drawGlyphs(source, texts, file);
  job.add(file.destination, font_format::kCodeTable, writeCodeTable(glyphs, cell));
  std::vector<Image> pages = layOutPages(glyphs, file, cell);
  for (int page = 0; page < file.pages; ++page) {
    job.add(file.destination, format(font_format::kPageName, page + 1),
            writeTxp(quantise(pages[page])));
  }

  if (!job.wantsSheets()) return;
  for (const int zoom : {4, 2}) {
    for (const Toml& line : source.itemsOf("samples")) {
      pages.push_back(sampleLine(line, glyphs, file.skin, cell, zoom));
    }
  }
  job.sheet(format("font_%s", file.name), pages);
}

}  // namespace

void planFonts(Plan& plan) {
  const TextCharacters texts = readTextCharacters();
  for (const FontFile& file : kFontFiles) {
    plan.job(file.name, [&file, texts](Job& job) { buildFont(job, texts, file); });
  }
}

}  // namespace datagen
