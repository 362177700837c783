#include "datagen/scripts/wrapping.h"

#include <algorithm>
#include <ranges>

#include "datagen/core/build/files.h"
#include "records/formats/font.h"

namespace datagen::scene {
namespace {

/// Up to the blinking prompt, in screen units.
constexpr int kLineWidth = 384;
constexpr int kFaceWidth = 58;
constexpr int kWideAdvance = 15;
constexpr int kSpaceAdvance = 4;

struct Mark {
  std::string_view name;
  std::string_view character;
  int width = 20;
};

constexpr Mark kMarks[] = {
    {"[confirm]", "○"},    {"[cancel]", "×"},     {"[square]", "□"},     {"[triangle]", "△"},
    {"[l]", "ъ"},          {"[r]", "э"},          {"[up]", "σ"},         {"[right]", "ο"},
    {"[down]", "τ"},       {"[left]", "υ"},       {"[select]", "б"},     {"[name1]", "#", 110},
    {"[name2]", "$", 220}, {"[name4]", "@", 220}, {"[number]", "§", 30},
};

/// In whichever skin needs more room.
int advanceOf(unsigned char byte) {
  using namespace font_format;
  if (byte >= ' ' && byte < ' ' + kHalfWidthCount) {
    return std::max<int>(kNewHalfWidths[byte - ' '],
                         kClassicHalfWidths[byte - ' '] - kClassicTightening);
  }
  const bool startsCharacter = byte >= 0xC0;
  return startsCharacter ? kWideAdvance : 0;
}

struct Measured {
  std::string text;
  int width = 0;
};

Measured measure(std::string_view word, const Where& where) {
  Measured result;
  while (!word.empty()) {
    const auto* mark =
        std::ranges::find_if(kMarks, [&](auto& m) { return word.starts_with(m.name); });
    if (mark != std::end(kMarks)) {
      result.text += mark->character;
      result.width += mark->width;
      word.remove_prefix(mark->name.size());
      continue;
    }
    if (std::string_view("[#$@").find(word[0]) != std::string_view::npos) {
      fail(where, "unknown mark '" + std::string(word) + "'");
    }
    result.text += word[0];
    result.width += advanceOf(word[0]);
    word.remove_prefix(1);
  }
  return result;
}

}  // namespace

std::vector<std::string> wrapTalk(const std::string& text, bool besideFace, const Where& where) {
  const int room = kLineWidth - (besideFace ? kFaceWidth : 0);
  std::vector<std::string> lines;
  for (const std::string_view paragraph : linesOf(text)) {
    int used = room;
    for (const std::string_view letters : splitAt(paragraph, " ")) {
      const Measured word = measure(letters, where);
      if (word.width > room) fail(where, "'" + word.text + "' is wider than the window");
      used += kSpaceAdvance + word.width;
      if (used > room) {
        lines.push_back(word.text);
        used = word.width;
      } else {
        lines.back() += ' ' + word.text;
      }
    }
  }
  return lines;
}

}  // namespace datagen::scene
