/*
 * Holds two separate ways to the classic look. clsFont_old reads glyph tables and texture pages
 * from an archive and draws single Shift-JIS codes from them. The free functions set whole UTF-8
 * strings: they convert the text to Shift-JIS, walk its characters, and draw through
 * clsFontManager rather than through a clsFont_old of their own. Drawing and measuring share
 * draw_mj_EX, so a change to the pen's movement affects both.
 */
#include "shell/text/legacy_font.h"

#include <cstdio>
#include <cstring>

#include "library/draw/packet_builders.h"
#include "library/draw/txp.h"
#include "records/byte_reader.h"
#include "shell/data/texture_image.h"
#include "shell/game_config.h"
#include "shell/text/character_code.h"
#include "shell/text/encoding.h"
#include "shell/text/font.h"
#include "shell/text/glyph_quad.h"
#include "shell/text/shift_jis/characters.h"
#include "shell/text/text_width.h"

namespace OLD_FONT {
namespace {

using namespace shift_jis;

// Returns bytes of its own, so the tables stay valid after close() has let go of the archive.
std::vector<std::uint8_t> copyOf(const CFileArc& archive, const char* member) {
  const ByteSpan bytes = bytesAt(archive.get(member), archive.size(member));
  return {bytes.begin(), bytes.end()};
}

/// The code under which the classic skin's font has the character.
std::uint32_t fontCodeOf(const Character& character, int language) {
  // English advances are too narrow for the full-width forms.
  const bool isAscii = character.ascii > 0 && character.ascii < 0x80;
  if (isAscii && language != kLanguageJapanese) return asciiCode(character.ascii);
  // The first byte is the high one here, unlike in the codes of clsFont_old. The bytes 82 A0
  // become E3 81 82 in the same buffer, and the zeros behind them end the string.
  char text[8] = {static_cast<char>(character.code >> 8), static_cast<char>(character.code)};
  Conversion::convSJistoUtf8(text, text, 2);
  return codeOf(std::string_view(text).substr(0, 4));
}

/// The pen's x after a character. Outside Japanese the widths come from the width table of the
/// text language, whichever language the text is set in.
int advancePast(int x, const Character& character, float scale, int language) {
  if (character.kind != Character::kGlyph || language == kLanguageJapanese) {
    return advance(x, character, scale, language, character.code == kOpenBracket ? 7 : 15);
  }
  // The scaled width is cut to a whole number for each character, not once for the line: a width
  // of 9 at scale 0.75 moves the pen by 6.
  const int width = character.code == kRule ? kGlyphSize : Font_Width(character.code);
  return x + static_cast<int>(static_cast<float>(width) * scale);
}

}  // namespace

void clsFont_old::load(const char* path) { archive_ = readArchive(path); }

void clsFont_old::loadData() {
  if (!archive_) return;
  glyphNumbers_ = copyOf(*archive_, "fontB.fnt");
  bearings_ = copyOf(*archive_, "fontB.ftd");
}

void clsFont_old::addTexture(int page) {
  char member[24];
  std::snprintf(member, sizeof member, "FontB%04d.txp", page);
  const auto texture = loadArchivedTexture(archive_.get(), member);
  // A page that fails to load is not entered, so getTexture returns null for it and its glyphs are
  // not queued.
  if (!texture || !texture->adapter) return;
  texture->adapter->resource->setTexFilter(TEX_FILTER_NEAREST);
  pages_[page] = texture;
}

void clsFont_old::close() {
  if (archive_) archive_->close();
  archive_ = nullptr;
}

int clsFont_old::getTexIndex(int index) const {
  ByteReader reader(glyphNumbers_);
  // The added 1 skips the unused first entry, so index 0 is read at byte 2. Before loadData the
  // table is empty and each lookup gives -1.
  const int glyph = reader.readAt<std::uint16_t>(sizeof(std::uint16_t) * (index + 1));
  return reader.ok() ? glyph : -1;
}

clsTxp* clsFont_old::getTexture(int page) const {
  return pages_.contains(page) ? pages_.at(page).get() : nullptr;
}

void clsFont_old::draw(std::uint16_t code, int x, int y, int depth, const int* colour, int width,
                       int height, int level) const {
  const int glyph = getTexIndex(codeToIndex(code));
  if (glyph < 0) return;
  // The page numbers given to addTexture must be those that the grid works out, counted from 0.
  // Without a cell size the page is -1.
  drawPacket(getTexture(grid_.pageOf(glyph)), colour, x, y, depth, width, height, grid_.uOf(glyph),
             grid_.vOf(glyph), grid_.cellWidth, grid_.cellHeight, level);
}

void clsFont_old::drawPacket(clsTxp* page, const int* colour, int x, int y, int depth, int width,
                             int height, int u, int v, int cellWidth, int cellHeight, int level) {
  queueGlyph(page, Vel2d::gCreateDisplayList2dFont_Old, colour, x, y, depth, width, height,
             {u, v, cellWidth, cellHeight}, level);
}

int draw_mj_EX(int x, int y, int depth, const int* colour, const char* text, int level,
               float scaleX, float scaleY, int /*monospace*/, bool measureOnly, int language) {
  char converted[Conversion::kMaxConvertedBytes + 1];
  clsFontManager::convUtf8toSJis(text, converted, static_cast<int>(std::strlen(text)));
  // Left null when measuring, which keeps glyphs from being drawn; pictures are held back by their
  // own test. The pen moves the same way in either case.
  const clsFontManager* const fonts = measureOnly ? nullptr : clsFontManager::s_singleton;
  const char* rest = converted;
  for (Character next;
       (next = takeCharacter(rest, Pictures::kOfBitmapFont)).kind != Character::kEnd;) {
    if (next.kind == Character::kPicture && !measureOnly) {
      next.picture.level = level;
      next.picture.draw(x, y, depth);
    }
    if (next.hasInk() && fonts) {
      fonts->draw(kClassicFont, fontCodeOf(next, language), x, y, depth, colour, glyphSize(scaleX),
                  glyphSize(scaleY), level);
    }
    x = advancePast(x, next, scaleX, language);
  }
  return x;
}

int draw_mj(int x, int y, int depth, const int* colour, const char* text, float scaleX,
            float scaleY, int level, int monospace) {
  return draw_mj_Multi(textLanguage(), x, y, depth, colour, text, scaleX, scaleY, level, monospace);
}

int draw_mj_Multi(int language, int x, int y, int depth, const int* colour, const char* text,
                  float scaleX, float scaleY, int level, int monospace) {
  return draw_mj_EX(x, y, depth, colour, text, level, scaleX, scaleY, monospace, false, language);
}

int getStrWidth(const char* text, float scale, int monospace) {
  return getStrWidth_Multi(textLanguage(), text, scale, monospace);
}

int getStrWidth_Multi(int language, const char* text, float scale, int monospace) {
  // The pen starts at 0, so the x it ends on is the width. The null colour and the zero height are
  // not used, as nothing is drawn.
  return draw_mj_EX(0, 0, 0, nullptr, text, 0, scale, 0, monospace, true, language);
}

}  // namespace OLD_FONT
