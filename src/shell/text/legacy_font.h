// The handheld's bitmap font and its way of setting text: an alternative to new_skin_text.h that
// the game does not use. Codes are Shift-JIS with the first byte low. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/file/archive.h"
#include "shell/text/glyph_lookup.h"

namespace OLD_FONT {

class clsFont_old {
 public:
  void initialize() { *this = {}; }
  void finalize() { initialize(); }

  // Loading: open the archive, take the tables and the pages from it, close it.
  void load(const char* path);
  void loadData();
  void addTexture(int page);
  void setCodeSize(int language, std::uint16_t width, std::uint16_t height) {
    grid_ = GlyphGrid(language, width, height);
  }
  void close();

  static int codeToIndex(std::uint16_t code) { return _VelFont_CodeToIndex(code); }
  static int codeToIndex(std::uint8_t first, std::uint8_t second) {
    return codeToIndex(static_cast<std::uint16_t>(second << 8 | first));
  }
  /// The glyph number of a character index; -1 past the table's end.
  int getTexIndex(int index) const;
  clsTxp* getTexture(int page) const;

  void draw(std::uint16_t code, int x, int y, int depth, const int* colour, int width, int height,
            int level) const;
  static void drawPacket(clsTxp* page, const int* colour, int x, int y, int depth, int width,
                         int height, int u, int v, int cellWidth, int cellHeight, int level);

 private:
  intrusive_ptr<CFileArc> archive_;
  GlyphGrid grid_;
  std::vector<std::uint8_t> glyphNumbers_;
  std::vector<std::uint8_t> bearings_;
  std::unordered_map<int, std::shared_ptr<clsTxp>> pages_;
};

// The text is UTF-8, and its glyphs come from the classic skin's font. The result is the x after
// it.
int draw_mj_EX(int x, int y, int depth, const int* colour, const char* text, int level,
               float scaleX, float scaleY, int monospace, bool measureOnly, int language);
int draw_mj(int x, int y, int depth, const int* colour, const char* text, float scaleX,
            float scaleY, int level, int monospace);
int draw_mj_Multi(int language, int x, int y, int depth, const int* colour, const char* text,
                  float scaleX, float scaleY, int level, int monospace);
int getStrWidth(const char* text, float scale, int monospace);
int getStrWidth_Multi(int language, const char* text, float scale, int monospace);

}  // namespace OLD_FONT
