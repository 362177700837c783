#include "datagen/scripts/wrapping.h"

#include <algorithm>
#include <cctype>
#include <ranges>
#include <span>

#include "datagen/core/build/files.h"
#include "records/formats/font.h"

namespace datagen::scene {
namespace {

/// Up to the blinking prompt, in screen units. The prompt stands further left in Japanese.
constexpr int kLineWidth = 384;
constexpr int kJapaneseLineWidth = 360;
constexpr int kFaceWidth = 58;
constexpr int kWideAdvance = 15;
constexpr int kSpaceAdvance = 4;

struct Mark {
  std::string_view name;
  std::string_view character;
  int width = 20;
  /// A name of up to eight full-width characters, and digits drawn full width.
  int japaneseWidth = 20;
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

/// Marks that close what came before, and brackets that open what follows.
constexpr std::string_view kNoLineStart[] = {"、", "。", "」", "』", "）", "！", "？", "ー", "…",
                                             "～", "・", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ",
                                             "ゅ", "ょ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ",
                                             "ュ", "ョ", "!",  "?",  ")",  ",",  "."};
constexpr std::string_view kNoLineEnd[] = {"「", "『", "（", "("};

bool isOneOf(std::string_view piece, std::span<const std::string_view> set) {
  return std::ranges::find(set, piece) != set.end();
}

/// The pieces that a line may not be broken inside: a character, a mark, or a run of Latin
/// letters and digits, which is a word of its own.
std::vector<std::string_view> piecesOf(std::string_view text, const Where& where) {
  std::vector<std::string_view> pieces;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = 1;
    const auto byte = static_cast<unsigned char>(text[at]);
    if (const Mark* mark = markAt(text.substr(at), where)) {
      length = mark->name.size();
    } else if (std::isalnum(byte)) {
      while (at + length < text.size() &&
             std::isalnum(static_cast<unsigned char>(text[at + length])))
        ++length;
    } else if (byte >= 0xC0) {
      while (at + length < text.size() &&
             (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    }
    pieces.push_back(text.substr(at, length));
    at += length;
  }
  return pieces;
}

std::vector<std::string> wrapAtCharacters(std::string_view paragraph, int room,
                                          const Where& where) {
  const std::vector<std::string_view> pieces = piecesOf(paragraph, where);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < pieces.size()) {
    if (pieces[start] == " ") {
      ++start;
      continue;
    }
    int used = 0;
    std::size_t end = start;
    for (; end < pieces.size(); ++end) {
      const int width = measure(pieces[end], Language::kJapanese, where).width;
      if (used + width > room) break;
      used += width;
    }
    if (end == start) {
      fail(where, "'" + std::string(pieces[start]) + "' is wider than the window");
    }
    // Moves the break back until it parts two pieces that may be parted.
    const auto mayBreakBefore = [&](std::size_t at) {
      return at == pieces.size() ||
             (!isOneOf(pieces[at], kNoLineStart) && !isOneOf(pieces[at - 1], kNoLineEnd));
    };
    std::size_t cut = end;
    while (cut > start + 1 && !mayBreakBefore(cut)) --cut;
    if (!mayBreakBefore(cut)) cut = end;
    std::string line;
    for (std::size_t i = start; i < cut; ++i) {
      line += measure(pieces[i], Language::kJapanese, where).text;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
    start = cut;
  }
  return lines;
}

}  // namespace

std::vector<std::string> wrapTalk(const std::string& text, bool besideFace, Language language,
                                  const Where& where) {
  const bool japanese = language == Language::kJapanese;
  const int room = (japanese ? kJapaneseLineWidth : kLineWidth) - (besideFace ? kFaceWidth : 0);
  std::vector<std::string> lines;
  for (const std::string_view paragraph : linesOf(text)) {
    std::ranges::move(
        japanese ? wrapAtCharacters(paragraph, room, where) : wrapAtSpaces(paragraph, room, where),
        std::back_inserter(lines));
  }
  return lines;
}

}  // namespace datagen::scene
