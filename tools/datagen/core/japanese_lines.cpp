#include "datagen/core/japanese_lines.h"

#include <algorithm>
#include <cctype>
#include <span>

namespace datagen {
namespace {

constexpr std::string_view kNoLineStart[] = {"、", "。", "，", "．", "」", "』", "）", "！", "？",
                                             "ー", "…",  "～", "・", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ",
                                             "っ", "ゃ", "ゅ", "ょ", "ァ", "ィ", "ゥ", "ェ", "ォ",
                                             "ッ", "ャ", "ュ", "ョ", "!",  "?",  ")",  ",",  "."};
constexpr std::string_view kNoLineEnd[] = {"「", "『", "（", "("};

bool isOneOf(std::string_view piece, std::span<const std::string_view> set) {
  return std::ranges::find(set, piece) != set.end();
}

bool isLatin(char letter) { return std::isalnum(static_cast<unsigned char>(letter)) != 0; }

bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::vector<std::string_view> japanesePieces(
    std::string_view text, const std::function<std::size_t(std::string_view rest)>& markLength) {
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    std::size_t length = markLength(text);
    if (length == 0) {
      const bool latin = isLatin(text[0]);
      length = 1;
      while (length < text.size() &&
             (latin ? isLatin(text[length]) : continuesCharacter(text[length]))) {
        ++length;
      }
    }
    pieces.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return pieces;
}

std::vector<std::string> breakJapanese(
    std::string_view text, int room, const std::function<int(std::string_view piece)>& widthOf,
    const std::function<std::size_t(std::string_view rest)>& markLength,
    const std::function<std::string(std::string_view piece)>& spell, const Where& where) {
  const std::vector<std::string_view> pieces = japanesePieces(text, markLength);
  const auto mayBreakBefore = [&](std::size_t at) {
    return at == pieces.size() ||
           (!isOneOf(pieces[at], kNoLineStart) && !isOneOf(pieces[at - 1], kNoLineEnd));
  };
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < pieces.size()) {
    if (pieces[start] == " ") {
      ++start;
      continue;
    }
    int used = 0;
    std::size_t end = start;
    for (; end < pieces.size() && used + widthOf(pieces[end]) <= room; ++end) {
      used += widthOf(pieces[end]);
    }
    if (end == start) fail(where, "'" + std::string(pieces[start]) + "' is wider than the window");
    // Moves the break back until it parts two pieces that may be parted.
    std::size_t cut = end;
    while (cut > start + 1 && !mayBreakBefore(cut)) --cut;
    if (!mayBreakBefore(cut)) cut = end;
    std::string line;
    for (std::size_t i = start; i < cut; ++i) line += spell(pieces[i]);
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
    start = cut;
  }
  return lines;
}

}  // namespace datagen
