// The Shift-JIS half of text_width.h.
#include <string>

#include "shell/game_config.h"
#include "shell/text/character_code.h"
#include "shell/text/shift_jis/characters.h"
#include "shell/text/text_width.h"

using shift_jis::Character;
using shift_jis::Pictures;

namespace {

// A space is 3 wide here in either language, unlike in shift_jis::advance.
int widthOf(const Character& character) {
  if (character.kind == Character::kPicture) return character.picture.advance;
  return character.kind == Character::kSpace ? 3 : Font_Width(character.code);
}

}  // namespace

int Font_Width(unsigned short code) {
  if (textLanguage() == kLanguageEnglish) return shift_jis::englishWidth(code);
  return code == codeOf("×") >> 16 ? 16 : 15;
}

// False for a two-byte character, whose `ascii` is 0.
bool IsAscii(int byte) {
  return isAsciiLetter(byte) || (isJapanese() && (isAsciiDigit(byte) || byte == '-'));
}

// Needs two bytes per digit and one for the terminator, so 21 for ten digits. A 7 is written as
// 0x82 0x56.
void NumToZenChar(char* out, int n) {
  for (const char digit : std::to_string(static_cast<unsigned>(n))) {
    *out++ = '\x82';
    *out++ = static_cast<char>(0x4F + digit - '0');
  }
  *out = '\0';
}

// Reads no pictures, so "L1" is measured as two glyphs, where strwidth_us counts one picture of
// 20.
int strwidth_jp(const char* text) {
  int width = 0;
  for (Character next; (next = takeCharacter(text, Pictures::kNone)).kind != Character::kEnd;) {
    width += IsAscii(next.ascii) && !isAsciiLetter(next.ascii) ? 15 : widthOf(next);
  }
  return width;
}

int strwidth_us(const char* text) {
  int width = 0;
  for (Character next; (next = takeCharacter(text, Pictures::kOfLines)).kind != Character::kEnd;) {
    width += widthOf(next);
  }
  return width;
}
