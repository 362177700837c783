#include "datagen/scripts/wrapping.h"

#include <algorithm>
#include <ranges>

#include "datagen/core/build/files.h"
#include "datagen/core/japanese_lines.h"
#include "records/formats/font.h"

namespace datagen::scene {
namespace {

/// Up to the blinking prompt, in screen units. The prompt stands further left in Japanese.
constexpr int kLineWidth = 384;
constexpr int kJapaneseLineWidth = 360;
constexpr int kFaceWidth = 58;
constexpr int kWideAdvance = 15;
constexpr int kSpaceAdvance = 4;
/// What the Japanese drawer gives a button's picture.
constexpr int kButtonAdvance = 14;

struct Mark {
  std::string_view name;
  std::string_view character;
  int width = 20;
  /// A name of up to eight full-width characters, and digits drawn full width.
  int japaneseWidth = kButtonAdvance;
};

constexpr Mark kMarks[] = {
    {"[confirm]", "○"},
    {"[cancel]", "×"},
    {"[square]", "□"},
    {"[triangle]", "△"},
    {"[l]", "ъ"},
    {"[r]", "э"},
    {"[up]", "σ"},
    {"[right]", "ο"},
    {"[down]", "τ"},
    {"[left]", "υ"},
    {"[select]", "б"},
    {"[name1]", "#", 110, 8 * kWideAdvance},
    {"[name2]", "$", 220, 16 * kWideAdvance},
    {"[name4]", "@", 220, 16 * kWideAdvance},
    {"[number]", "§", 30, 4 * kWideAdvance},
};

/// In whichever skin needs more room.
int halfWidthOf(unsigned char byte) {
  using namespace font_format;
  return std::max<int>(kNewHalfWidths[byte - ' '],
                       kClassicHalfWidths[byte - ' '] - kClassicTightening);
}

bool isHalfWidth(unsigned char byte) {
  return byte >= ' ' && byte < ' ' + font_format::kHalfWidthCount;
}

bool isLetter(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

/// The Japanese drawer gives every character a full square but the Latin letters, which keep
/// their own widths; digits, spaces and punctuation are drawn full width.
int advanceOf(unsigned char byte, Language language) {
  const bool startsCharacter = byte >= 0xC0;
  if (language == Language::kJapanese) {
    if (isLetter(byte)) return halfWidthOf(byte);
    return isHalfWidth(byte) || startsCharacter ? kWideAdvance : 0;
  }
  if (isHalfWidth(byte)) return halfWidthOf(byte);
  return startsCharacter ? kWideAdvance : 0;
}

struct Measured {
  std::string text;
  int width = 0;
};

/// The mark that the text starts with, or null.
const Mark* markAt(std::string_view text, const Where& where) {
  const auto* mark =
      std::ranges::find_if(kMarks, [&](auto& m) { return text.starts_with(m.name); });
  if (mark != std::end(kMarks)) return mark;
  if (std::string_view("[#$@").find(text[0]) != std::string_view::npos) {
    fail(where, "unknown mark '" + std::string(text) + "'");
  }
  return nullptr;
}

Measured measure(std::string_view word, Language language, const Where& where) {
  Measured result;
  while (!word.empty()) {
    if (const Mark* mark = markAt(word, where)) {
      result.text += mark->character;
      result.width += language == Language::kJapanese ? mark->japaneseWidth : mark->width;
      word.remove_prefix(mark->name.size());
      continue;
    }
    result.text += word[0];
    result.width += advanceOf(word[0], language);
    word.remove_prefix(1);
  }
  return result;
}

std::vector<std::string> wrapAtSpaces(std::string_view paragraph, int room, const Where& where) {
  std::vector<std::string> lines;
  int used = room;
  for (const std::string_view letters : splitAt(paragraph, " ")) {
    const Measured word = measure(letters, Language::kEnglish, where);
    if (word.width > room) fail(where, "'" + word.text + "' is wider than the window");
    used += kSpaceAdvance + word.width;
    if (used > room) {
      lines.push_back(word.text);
      used = word.width;
    } else {
      lines.back() += ' ' + word.text;
    }
  }
  return lines;
}

/// Fails on a line that parts a word or that a mark keeps from starting or ending a line, which
/// the phrases of a text the author broke by hand or one word wider than the window can give.
std::vector<std::string> wrapJapanese(std::string_view text, int room, const Where& where) {
  const auto markLength = [&](std::string_view rest) {
    const Mark* mark = markAt(rest, where);
    return mark ? mark->name.size() : 0;
  };
  const auto widthOf = [&](std::string_view piece) {
    return measure(piece, Language::kJapanese, where).width;
  };
  const JapaneseLines laidOut = layOutJapanese(text, room, widthOf, markLength, where);
  checkJapaneseLines(laidOut, where);
  std::vector<std::string> lines;
  for (const auto& line : laidOut.lines) {
    std::string spelled;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      spelled += measure(laidOut.pieces[i], Language::kJapanese, where).text;
    }
    lines.push_back(spelled);
  }
  return lines;
}

}  // namespace

std::vector<std::string> wrapTalk(const std::string& text, bool besideFace, Language language,
                                  const Where& where) {
  const bool japanese = language == Language::kJapanese;
  const int room = (japanese ? kJapaneseLineWidth : kLineWidth) - (besideFace ? kFaceWidth : 0);
  if (japanese) return wrapJapanese(text, room, where);
  std::vector<std::string> lines;
  for (const std::string_view paragraph : linesOf(text)) {
    std::ranges::move(wrapAtSpaces(paragraph, room, where), std::back_inserter(lines));
  }
  return lines;
}

}  // namespace datagen::scene
