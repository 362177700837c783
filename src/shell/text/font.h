// The fonts of the two skins (records/formats/font.h), whose tables are loaded at start-up and
// each page when a glyph of it is first drawn, and what the text drawer needs to know about
// characters. Codes are those of character_code.h. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "records/formats/font.h"
#include "shell/data/texture_image.h"

class clsTxp;

enum eFONT_TYPE : int { kClassicFont, kNewFont };

/// One font. What is missing or damaged is logged, and its glyphs are not drawn.
class clsFont_ffm {
 public:
  // Loading: open the archive, take the table from it and list the pages. The archive stays open,
  // and a page is read when a glyph of it is first drawn: a sitting in one language draws from few
  // of them.
  void load(const char* path);
  void loadData();
  void addTexture(int page);
  void setCodeSize(int columns, int rows) { glyphsPerPage_ = columns * rows; }
  void finalize();
  /// False when the archive or its table could not be read: the font then draws nothing.
  bool hasGlyphs() const { return !codes_.empty(); }

  /// -1 for a character that the font lacks.
  int getCodeToIndex(std::uint32_t code) const;
  clsTxp* getTexture(int page) const;

  /// Scales the glyph's cell into the box; a negative width or height mirrors it.
  void draw(std::uint32_t code, int x, int y, int depth, const int* colour, int width, int height,
            int level) const;
  static void drawPacket(clsTxp* page, const int* colour, int x, int y, int depth, int width,
                         int height, int u, int v, int cellWidth, int cellHeight, int level);

 private:
  bool loadFontData();

  ArchivedTextures pages_;
  const char* path_ = "";
  FontHeader header_{};
  std::vector<std::uint32_t> codes_;
  int glyphsPerPage_ = 0;
};

/// The pair of fonts. A type that names neither is ignored.
class clsFont {
 public:
  clsFont() { initialize(); }

  void initialize();
  void finalize();
  void load(eFONT_TYPE type, const char* path);
  void draw(int type, std::uint32_t code, int x, int y, int depth, const int* colour, int width,
            int height, int level) const;

 private:
  clsFont_ffm* fontOf(int type) const;

  std::shared_ptr<clsFont_ffm> newFont_;
  std::shared_ptr<clsFont_ffm> classicFont_;
};

class clsFontManager {
 public:
  /// Results of ASCIIcheck.
  enum CharacterClass { kOther, kLetter, kDigitOrJoiner };

  static inline clsFontManager* s_singleton = nullptr;

  void load();
  void draw(int type, std::uint32_t code, int x, int y, int depth, const int* colour, int width,
            int height, int level) const {
    font_->draw(type, code, x, y, depth, colour, width, height, level);
  }

  /// The game's texts are UTF-8 already, so this only copies `len` bytes.
  static int convSJistoUtf8(const char* src, char* dst, int len);
  static int convUtf8toSJis(const char* src, char* dst, int len);

  /// The length of the sequence that a byte starts; 2 for a stray one, -1 for 0xFE and 0xFF.
  static int checkMojiByte(std::uint32_t lead);
  static int ASCIIcheck(int byte);
  /// Letters, digits and : ' , . - which are also the characters that change their width form.
  static bool isProportional(int byte);
  static void convertHalftoFullByte(std::uint32_t* code, std::uint32_t byte);
  static void convertFulltoHalfByte(std::uint32_t* code);

  // Advances in the current skin.
  static int getFontHalfWidth(std::uint32_t byte, int language);
  static int getFontWidth(std::uint32_t code, int language);

 private:
  std::shared_ptr<clsFont> font_ = std::make_shared<clsFont>();
};
