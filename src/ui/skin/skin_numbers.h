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

namespace NEW_UI {

void printNum1(int x, int y, int z, const int* colour, long long value, int level);
void printNum2(int x, int y, int z, const int* colour, long long value, int level);
void printNum3(int x, int y, int z, const int* colour, long long value, int level);
void printNum4(int x, int y, int z, const int* colour, long long value, int level);
void printDM(int x, int y, int z, const int* colour, long long value, int level);
void printTotalDamage(int x, int y, int z, const int* colour, long long value, int size, int level);
void printGeo(int x, int y, int z, const int* colour, long long value, int size, int level);

}  // namespace NEW_UI

namespace OLD_UI {

void printNum1(clsTxp* texture, int x, int y, int z, const int* colour, long long value, int level);
void printNum2(clsTxp* texture, int x, int y, int z, const int* colour, long long value, int level);
void printNum3(clsTxp* texture, int x, int y, int z, const int* colour, long long value, int level);
void printNum4(clsTxp* texture, int x, int y, int z, const int* colour, long long value, int level);
void printDM(clsTxp* texture, int x, int y, int z, const int* colour, long long value, int level);
void printTotalDamage(clsTxp* texture, int x, int y, int z, const int* colour, long long value,
                      int size, int level);

}  // namespace OLD_UI
