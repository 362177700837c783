// The text drawer of both skins. Some characters stand for pictures: ○ × □ △ (confirm, cancel,
// square, triangle), ъ э (L, R), σ ο τ υ (up, right, down, left) and б (select) show what is bound
// to that button, and the others in inline_pictures.cpp show icons. Main thread only.
#pragma once

#include <cstdint>

/// What the code given to draw_ConfigBtn is.
enum eKindDispButton : int { kDispNothing, kDispKey, kDispPad, kDispXboxPad };

namespace NEW_FONT {

enum eBTN_TYPE : int {
  kBtnConfirm,
  kBtnCancel,
  kBtnSquare,
  kBtnTriangle,
  kBtnL,
  kBtnR,
  kBtnUp,
  kBtnRight,
  kBtnDown,
  kBtnLeft,
  kBtnStart,
  kBtnSelect,
};

/// What the sprite lookups give for a button without a picture.
inline constexpr int kNoGlyph = 10138;

/// Returns the x after the text, of which the first 255 bytes are used.
int draw_mj(int x, int y, int depth, const int* colour, const char* text, float scaleX,
            float scaleY, int level, int monospace);
int getStrWidth(const char* text, float scale, int monospace);
int draw_mj_EX(int x, int y, int depth, const int* colour, const char* text, float scaleX,
               float scaleY, int level, int monospace, bool measureOnly, int language);

/// Draws the picture that a character stands for and returns its advance, or 0 when there is none.
/// Pictures do not scale.
int draw_convert_mj(int x, int y, int depth, float scaleX, float scaleY, int level,
                    std::uint32_t code, bool measureOnly);

/// The pad button bound to `kind` while a pad is connected, and otherwise the key.
void draw_btn(int x, int y, int depth, int w, int h, const int* colour, eBTN_TYPE kind, int level);
/// The same for a button_kind.
void draw_Convert_btn(int x, int y, int depth, int w, int h, const int* colour, int classicKind,
                      int level);
/// The picture of a key or pad code itself.
void draw_ConfigBtn(int x, int y, int depth, int w, int h, const int* colour, unsigned short code,
                    eKindDispButton kind, int level);

// A sprite id. Unless `raw`, the code is an eBTN_TYPE whose binding is looked up.
int getKeyBtnTexNo(unsigned short code, bool raw);
int getPadBtnTexNo(unsigned char code, bool xbox, bool raw);

}  // namespace NEW_FONT
