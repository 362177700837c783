/*
 * Turns each byte of a string into a three-byte character, by binary search in a sorted copy of
 * the ASCII table whose index also finds the wide form. The first conversion builds the sorted
 * tables.
 */
#include "ui/full_width.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace NUtility {

const char cCharacterTable[] =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ:!?+-*/%.', ";
const char wCharacterTable[] =
    "０１２３４５６７８９"
    "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ"
    "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"
    "：！？＋－＊／％．’，　";

char sortedCharacterTable[kCharacterCount + 1];
char sortedWideCharacterTable[kCharacterCount * kWideBytes + 1];
int spaceIndex;

void init() {
  // Once sorted, the table starts with the space, so a first byte other than zero means that it is
  // built.
  if (sortedCharacterTable[0] != '\0') return;
  const std::string_view characters = cCharacterTable;
  std::ranges::copy(characters, sortedCharacterTable);
  std::sort(sortedCharacterTable, sortedCharacterTable + kCharacterCount);
  for (int i = 0; i < kCharacterCount; ++i) {
    const char character = sortedCharacterTable[i];
    // The place in the unsorted table finds the wide form: 'a' is at 10, so its bytes start at 30.
    std::memcpy(sortedWideCharacterTable + i * kWideBytes,
                wCharacterTable + characters.find(character) * kWideBytes, kWideBytes);
    if (character == ' ') spaceIndex = i;
  }
}

char* enToEmString(const char* text, char* out) {
  init();
  const std::string_view sorted = sortedCharacterTable;
  char* end = out;
  for (const char character : std::string_view(text)) {
    const auto [found, past] = std::equal_range(sorted.begin(), sorted.end(), character);
    // An empty range means that the byte is not in the table.
    const auto index = found == past ? spaceIndex : found - sorted.begin();
    end = std::copy_n(sortedWideCharacterTable + index * kWideBytes, kWideBytes, end);
  }
  *end = '\0';
  return out;
}

}  // namespace NUtility
