// Each skin's number printers; the screens go through shell/draw/numbers.h, which picks the skin.
// The units digit starts at x and the number grows to the left. Main thread only.
#pragma once

class clsTxp;

/// The glyphs of a number from right to left: digits, then kMinus if it is negative.
class NumberGlyphs {
 public:
  static constexpr int kMinus = 10;

  explicit NumberGlyphs(long long value);

  void append(int glyph) { glyphs_[count_++] = static_cast<char>(glyph); }
  const char* begin() const { return glyphs_; }
  const char* end() const { return glyphs_ + count_; }

 private:
  char glyphs_[20];  ///< Any 64-bit value and its sign.
  int count_ = 0;
};

// The two skins draw the same glyph sizes. `size` is in percent.
namespace NEW_UI {

/// Small digits, 8 x 8, queued unsorted over the level's other sprites.
void printNum1(int x, int y, int z, const int* colour, long long value, int level);
/// The bolder 8 x 8 digits, sorted by depth.
void printNum2(int x, int y, int z, const int* colour, long long value, int level);
/// A stat in small digits, unsorted: 8 x 8, and 4 wide in COL_Ws or COL_Rs.
void printNum3(int x, int y, int z, const int* colour, long long value, int level);
/// A stat in the bolder digits, unsorted: 10 x 10, and 5 wide in COL_Ws or COL_Rs.
void printNum4(int x, int y, int z, const int* colour, long long value, int level);
/// Damage, 12 x 31, without a minus.
void printDM(int x, int y, int z, const int* colour, long long value, int level);
void printTotalDamage(int x, int y, int z, const int* colour, long long value, int size, int level);
void printGeo(int x, int y, int z, const int* colour, long long value, int size, int level);

}  // namespace NEW_UI

/// The same printers over the classic skin's digits in `texture`; nothing without one.
namespace OLD_UI {

void printNum1(clsTxp* texture, int x, int y, int z, const int* colour, long long value, int level);
void printNum2(clsTxp* texture, int x, int y, int z, const int* colour, long long value, int level);
void printNum3(clsTxp* texture, int x, int y, int z, const int* colour, long long value, int level);
void printNum4(clsTxp* texture, int x, int y, int z, const int* colour, long long value, int level);
void printDM(clsTxp* texture, int x, int y, int z, const int* colour, long long value, int level);
void printTotalDamage(clsTxp* texture, int x, int y, int z, const int* colour, long long value,
                      int size, int level);

}  // namespace OLD_UI
