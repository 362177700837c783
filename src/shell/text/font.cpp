/*
 * Loads the fonts of both skins and draws and measures their characters. Loading opens an archive,
 * reads its sorted code table and lists the pages. Drawing finds a code's index by binary search,
 * splits the index into page and cell, and queues that cell. clsFontManager passes draws to
 * clsFont, which picks the font by type. The character helpers are static and need no loaded font;
 * the widths depend on the current skin.
 */
#include "shell/text/font.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <functional>

#include "library/draw/packet_builders.h"
#include "platform/log.h"
#include "records/byte_reader.h"
#include "shell/data/texture_image.h"
#include "shell/game_config.h"
#include "shell/game_window.h"
#include "shell/text/character_code.h"
#include "shell/text/encoding.h"
#include "shell/text/glyph_quad.h"

using namespace font_format;

void clsFont_ffm::load(const char* path) {
  // Only the pointer is kept, so the text must last until loadData has logged with it.
  path_ = path;
  pages_.open(path);
}

void clsFont_ffm::loadData() {
  if (!pages_.isOpen() || loadFontData()) return;
  err_printf("%s has no whole %s, or its codes are out of order.\n", path_, kCodeTable);
  // A glyph found through a damaged table could be any other.
  codes_.clear();
}

bool clsFont_ffm::loadFontData() {
  codes_.clear();
  const std::vector<std::uint8_t> table = pages_.read(kCodeTable);
  ByteReader reader(bytesAt(table.data(), table.size()));
  header_ = reader.read<FontHeader>();
  // Drawing divides the page width by the cell width.
  if (header_.cellWidth == 0) return false;
  // The count comes from the file, so it is checked before it sizes the table.
  if (!reader.holds(reader.position(), header_.count, sizeof(std::uint32_t))) return false;
  codes_.resize(header_.count);
  for (std::uint32_t& code : codes_) code = reader.read<std::uint32_t>();
  // The lookup halves the table, so it needs every code above the one before it.
  return std::ranges::adjacent_find(codes_, std::greater_equal{}) == codes_.end();
}

void clsFont_ffm::addTexture(int page) {
  char member[24];
  // Pages count from 0 here, their member names from 1.
  std::snprintf(member, sizeof member, kPageName, page + 1);
  pages_.list(page, member);
}

void clsFont_ffm::finalize() {
  pages_.close();
  codes_.clear();
}

int clsFont_ffm::getCodeToIndex(std::uint32_t code) const {
  const auto found = std::ranges::lower_bound(codes_, code);
  return found != codes_.end() && *found == code ? static_cast<int>(found - codes_.begin()) : -1;
}

clsTxp* clsFont_ffm::getTexture(int page) const { return pages_.find(page); }

void clsFont_ffm::draw(std::uint32_t code, int x, int y, int depth, const int* colour, int width,
                       int height, int level) const {
  const int index = getCodeToIndex(code);
  // The glyphs per page stay 0 until setCodeSize runs, and the next line divides by them.
  if (index < 0 || glyphsPerPage_ <= 0) return;
  // With 100 glyphs a page and 10 a row, index 234 is cell 34 of page 2: column 4, row 3.
  const int cell = index % glyphsPerPage_;
  const int perRow = kPageWidth / header_.cellWidth;
  drawPacket(getTexture(index / glyphsPerPage_), colour, x, y, depth, width, height,
             cell % perRow * header_.cellWidth, cell / perRow * header_.cellHeight,
             header_.cellWidth, header_.cellHeight, level);
}

void clsFont_ffm::drawPacket(clsTxp* page, const int* colour, int x, int y, int depth, int width,
                             int height, int u, int v, int cellWidth, int cellHeight, int level) {
  // The inset keeps the filter from reaching into the neighbouring cells.
  queueGlyph(page, Vel2d::gCreateDisplayList2dFont, colour, x, y, depth, width, height,
             {u + 1, v + 1, cellWidth - 2, cellHeight - 2}, level);
}

void clsFont::initialize() {
  newFont_ = std::make_shared<clsFont_ffm>();
  classicFont_ = std::make_shared<clsFont_ffm>();
}

// With both pointers null, loads and draws do nothing until initialize runs again.
void clsFont::finalize() { newFont_ = classicFont_ = nullptr; }

clsFont_ffm* clsFont::fontOf(int type) const {
  if (type == kNewFont) return newFont_.get();
  return type == kClassicFont ? classicFont_.get() : nullptr;
}

void clsFont::load(eFONT_TYPE type, const char* path) {
  clsFont_ffm* const font = fontOf(type);
  if (!font) return;
  const int pages = type == kNewFont ? kNewPages : kClassicPages;
  const int codeSize = type == kNewFont ? kNewCodeSize : kClassicCodeSize;
  font->load(path);
  font->loadData();
  for (int page = 0; page < pages; ++page) font->addTexture(page);
  font->setCodeSize(codeSize, codeSize);
  // Both fonts pass through here, so a missing one ends the game even when the other skin is
  // chosen.
  if (font->hasGlyphs()) return;
  // Every screen would be blank.
  err_printf("Without %s the game cannot show its texts, so it ends.\n", path);
  abortGame();
}

void clsFont::draw(int type, std::uint32_t code, int x, int y, int depth, const int* colour,
                   int width, int height, int level) const {
  if (const auto* font = fontOf(type)) font->draw(code, x, y, depth, colour, width, height, level);
}

void clsFontManager::load() {
  font_->load(kNewFont, "fontData_New.dat");
  font_->load(kClassicFont, "fontData_Old.dat");
}

int clsFontManager::convSJistoUtf8(const char* src, char* dst, int len) {
  // Both buffers must hold len bytes, which are copied even beyond a terminator. If none lies
  // among them, dst has none either and len is returned.
  std::memmove(dst, src, len);
  return static_cast<int>(strnlen(dst, len));
}

int clsFontManager::convUtf8toSJis(const char* src, char* dst, int len) {
  return Conversion::convUtf8toSJis(src, dst, len);
}

int clsFontManager::checkMojiByte(std::uint32_t lead) {
  if (lead < 0x80) return 1;
  if (lead > 0xFD) return -1;
  // The cast matters: in 32 bits, leading zeros would hide the ones. 0xE3 gives 3, while 0x80 to
  // 0xBF give 1 and are raised to 2.
  return std::max(2, std::countl_one(static_cast<std::uint8_t>(lead)));
}

int clsFontManager::ASCIIcheck(int byte) {
  if (isAsciiLetter(byte)) return kLetter;
  const bool joins = byte == '\'' || byte == '-' || byte == '_' || byte == ' ';
  return isAsciiDigit(byte) || joins ? kDigitOrJoiner : kOther;
}

bool clsFontManager::isProportional(int byte) {
  return isAsciiLetter(byte) || isAsciiDigit(byte) || byte == ':' || byte == '\'' || byte == ',' ||
         byte == '.' || byte == '-';
}

void clsFontManager::convertHalftoFullByte(std::uint32_t* code, std::uint32_t byte) {
  // The letter A becomes U+FF21, code 0xEFBCA100. The apostrophe takes the typographic quote
  // instead of its twin, and bytes that are not proportional leave the code alone.
  if (isProportional(static_cast<int>(byte))) {
    *code = byte == '\'' ? codeOf("’") : fullWidthCode(byte);
  }
}

void clsFontManager::convertFulltoHalfByte(std::uint32_t* code) {
  // Inverts the function above by trying each byte in the span that holds its inputs. Bytes
  // without a wide form yield their own code, so matching one changes nothing.
  for (std::uint32_t byte = '\''; byte <= 'z'; ++byte) {
    std::uint32_t full = asciiCode(byte);
    convertHalftoFullByte(&full, byte);
    if (full == *code) *code = asciiCode(byte);
  }
}

int clsFontManager::getFontHalfWidth(std::uint32_t byte, int /*language*/) {
  // Bytes outside the tables take the width of the nearest end, so 0x7F counts as a tilde.
  const std::uint32_t index = std::clamp<std::uint32_t>(byte, ' ', '~') - ' ';
  return isNewSkin() ? kNewHalfWidths[index] : kClassicHalfWidths[index] - kClassicTightening;
}

int clsFontManager::getFontWidth(std::uint32_t code, int language) {
  if (code >= asciiCode(' ') && code <= asciiCode(0x7F)) {
    return getFontHalfWidth(code >> 24, language);
  }
  // Here the character sits in the second-lowest byte: 0x4100 is measured like 0x41000000.
  if (code >= 0x2000 && code <= 0x7F00) return getFontHalfWidth(code >> 8, language);
  return language != kLanguageJapanese && code == codeOf("　") ? 3 : 15;
}
