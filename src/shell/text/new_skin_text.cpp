/*
 * Walks a line of UTF-8 text character by character and moves a pen along x, drawing each
 * character as an inline picture or as a font glyph. Measuring runs the same loop with the font
 * left out, so a measured width comes from the same advances as the drawn text. The picture lookup
 * comes first; what it declines is replaced, put in the width form of the language, nudged and
 * then advanced over. The skin picks the font, glyph box and nudges, and the language picks the
 * spacing.
 */
#include "shell/text/new_skin_text.h"

#include <algorithm>
#include <cstring>

#include "shell/draw/draw_watch.h"
#include "shell/game_config.h"
#include "shell/text/character_code.h"
#include "shell/text/font.h"

namespace NEW_FONT {
namespace {

constexpr std::size_t kLongestText = 255;
constexpr std::size_t kLongestCharacter = 4;

constexpr int kFullWidth = 15;
constexpr int kClassicLetterWidth = 12;
constexpr int kGlyphHeight = 14;
constexpr int kSpaceWidth = 3;
/// Less than its box, so that a row of them joins up.
constexpr int kRuleAdvance = 14;

struct Offset {
  int right = 0, down = 0;
};

// Truncates, and each advance is scaled by itself, so fractions are lost per character: two of 15
// at scale 0.5 move the pen 14, not 15.
int scaled(int length, float scale) { return static_cast<int>(static_cast<float>(length) * scale); }

bool isBetween(std::uint32_t code, char first, char last) {
  return code >= fullWidthCode(first) && code <= fullWidthCode(last);
}

/// Takes the next character off the text; empty at the end, and when the end cuts it short.
std::string_view takeCharacter(std::string_view& text) {
  // A length below 1 counts as one byte, because the drawing loop takes an empty character for the
  // end of the text.
  if (text.empty()) return {};
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t bytes = std::max(clsFontManager::checkMojiByte(lead), 1);
  if (bytes > text.size()) return {};
  const std::string_view character = text.substr(0, bytes);
  text.remove_prefix(bytes);
  return character;
}

std::uint32_t replaced(std::uint32_t code, int language) {
  switch (code) {
    case codeOf("\\"): return codeOf("￥");
    case codeOf("｢"): return codeOf("「");
    case codeOf("｣"): return codeOf("」");
    case codeOf("④"): return language == kLanguageEnglish ? codeOf("⑫") : code;
    case codeOf("”"): return isNewSkin() ? code : codeOf("\"");
    default: return code;
  }
}

// `lead` is the first byte as it stood in the text, even when `replaced` has since changed the
// code.
std::uint32_t inWidthForm(std::uint32_t code, int lead, int language) {
  if (language == kLanguageJapanese) {
    if (clsFontManager::ASCIIcheck(lead) == clsFontManager::kDigitOrJoiner) {
      clsFontManager::convertHalftoFullByte(&code, lead);
    }
  } else if (isBetween(code, '!', 'z') || code == codeOf("’")) {
    clsFontManager::convertFulltoHalfByte(&code);
  }
  return code;
}

// Has to see the code after inWidthForm: the classic skin tests for full-width letters, the new
// skin for single-byte ones.
Offset offsetOf(std::uint32_t code) {
  if (!isNewSkin()) return {.down = isBetween(code, 'A', 'Z') || isBetween(code, 'a', 'z') ? 1 : 0};
  if (code == codeOf("p") || code == codeOf("q") || code == codeOf("Q")) return {.down = 2};
  return {.right = code == codeOf("l") ? 1 : 0};
}

int advanceOf(std::uint32_t code, int lead, int language, int monospace) {
  if (language == kLanguageJapanese) {
    const bool fullWidth = clsFontManager::ASCIIcheck(lead) == clsFontManager::kOther;
    if (fullWidth || monospace == 1) return kFullWidth;
  } else if (code == codeOf("─")) {
    return kRuleAdvance;
  }
  return clsFontManager::getFontWidth(code, language);
}

// Sets how wide the glyph is drawn; the pen's step comes from advanceOf and can differ.
int boxWidthOf(int lead) {
  return !isNewSkin() && clsFontManager::isProportional(lead) ? kClassicLetterWidth : kFullWidth;
}

}  // namespace

int draw_mj_EX(int x, int y, int depth, const int* colour, const char* text, float scaleX,
               float scaleY, int level, int monospace, bool measureOnly, int language) {
  const clsFontManager* const fonts = measureOnly ? nullptr : clsFontManager::s_singleton;
  const float space = language == kLanguageJapanese ? kFullWidth : kSpaceWidth;
  const int start = x;
  int inkEnd = x;
  std::string_view rest = text ? std::string_view(text, strnlen(text, kLongestText)) : "";
  for (std::string_view character; !(character = takeCharacter(rest)).empty();) {
    // A code holds four bytes. A longer character is already off the text, so it is skipped
    // without an advance.
    if (character.size() > kLongestCharacter) continue;
    const int lead = static_cast<unsigned char>(character[0]);
    if (lead == ' ') {
      x = static_cast<int>(static_cast<float>(x) + scaleX * space);
      continue;
    }
    std::uint32_t code = codeOf(character);
    // Asked with the code as written, before any replacement, and also when measuring, since a
    // picture's advance counts towards the width.
    if (const int advance =
            draw_convert_mj(x, y, depth, scaleX, scaleY, level, code, measureOnly)) {
      x += advance;
      inkEnd = x;
      continue;
    }
    code = inWidthForm(replaced(code, language), lead, language);
    const Offset offset = offsetOf(code);
    // The nudge to the right stays in x, unscaled, so an "l" in the new skin adds one to the
    // measured width too.
    x += offset.right;
    if (fonts) {
      fonts->draw(isNewSkin() ? kNewFont : kClassicFont, code, x, y + offset.down, depth, colour,
                  scaled(boxWidthOf(lead), scaleX), scaled(kGlyphHeight, scaleY), level);
    }
    x += scaled(advanceOf(code, lead, language, monospace), scaleX);
    inkEnd = x;
  }
  // The watch gets the end of the last picture or glyph, while the returned x also counts trailing
  // spaces.
  if (fonts) draw_watch::text(start, y, inkEnd, scaled(kGlyphHeight, scaleY), depth, level, text);
  return x;
}

int draw_mj(int x, int y, int depth, const int* colour, const char* text, float scaleX,
            float scaleY, int level, int monospace) {
  return draw_mj_EX(x, y, depth, colour, text, scaleX, scaleY, level, monospace, false,
                    textLanguage());
}

int getStrWidth(const char* text, float scale, int monospace) {
  // Starting at 0 makes the returned x the width. The null colour goes unread because no glyph is
  // drawn.
  return draw_mj_EX(0, 0, 0, nullptr, text, scale, 0, 0, monospace, true, textLanguage());
}

}  // namespace NEW_FONT
