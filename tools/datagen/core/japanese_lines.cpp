/*
 * Breaks a text into lines of limited width and can check the result. The text is cut into pieces,
 * each piece gets a boundary from the dictionary, and lines are then ranges of pieces, so the
 * three lists of the result belong together. Pieces are views, so the caller's text must outlive
 * them. What counts as a mark and how wide a piece is come from the caller's functions.
 */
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

// Compares whole pieces, which works because each punctuation mark and each kana is a piece of its
// own.
bool isOneOf(std::string_view piece, std::span<const std::string_view> set) {
  return std::ranges::find(set, piece) != set.end();
}

// The bytes of Japanese characters are negative where char is signed, and isalnum is undefined for
// those, hence the cast.
bool isLatin(char letter) { return std::isalnum(static_cast<unsigned char>(letter)) != 0; }

// In UTF-8 every byte of a character after its first has the form 10xxxxxx: あ is E3 81 82, and the
// last two match.
bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

/// The room after a ！ or ？ inside a line is no part of either line that a break leaves.
bool isSpace(std::string_view piece) { return piece == " " || piece == "　"; }

}  // namespace

std::vector<std::string_view> japanesePieces(
    std::string_view text, const std::function<std::size_t(std::string_view rest)>& markLength) {
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    // Zero means that no mark begins here. Any other length is taken as it is and must not exceed
    // the rest of the text.
    std::size_t length = markLength(text);
    if (length == 0) {
      const bool latin = isLatin(text[0]);
      length = 1;
      // "HP9を" gives "HP9" and "を": letters and digits run on, while any other character takes
      // only its own further bytes.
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

JapaneseLines layOutJapanese(std::string_view text, int room,
                             const std::function<int(std::string_view piece)>& widthOf,
                             const std::function<std::size_t(std::string_view rest)>& markLength,
                             const Where& where) {
  JapaneseLines result{japanesePieces(text, markLength), {}, {}};
  const std::vector<std::string_view>& pieces = result.pieces;
  result.boundaries = japaneseBoundaries(
      pieces, [&](std::string_view piece) { return markLength(piece) == piece.size(); }, where);
  const auto mayBreakBefore = [&](std::size_t at) {
    return !isOneOf(pieces[at], kNoLineStart) && !isOneOf(pieces[at - 1], kNoLineEnd);
  };
  // The last place up to `end` to break at that begins at least `boundary`.
  const auto lastBreak = [&](std::size_t start, std::size_t end, Boundary boundary) {
    // The search stays above start, so a place found is never 0, and 0 can stand for none. It also
    // means that there is always a piece before the break to look at.
    for (std::size_t at = end; at > start; --at) {
      if (result.boundaries[at] >= boundary && mayBreakBefore(at)) return at;
    }
    return std::size_t{0};
  };
  bool afterBreak = true;
  std::size_t start = 0;
  while (start < pieces.size()) {
    // Spaces and line breaks between lines belong to no line, so several breaks in a row leave no
    // empty line. The flag lasts until the next line is stored.
    if (isSpace(pieces[start]) || pieces[start] == "\n") {
      afterBreak = afterBreak || pieces[start] == "\n";
      ++start;
      continue;
    }
    int used = 0;
    std::size_t end = start;
    for (; end < pieces.size() && pieces[end] != "\n" && used + widthOf(pieces[end]) <= room;
         ++end) {
      used += widthOf(pieces[end]);
    }
    // The piece at start is not a line break, as those were skipped above, so only its width can
    // have stopped the loop.
    if (end == start) fail(where, "'" + std::string(pieces[start]) + "' is wider than the window");
    std::size_t cut = end;
    if (end < pieces.size() && pieces[end] != "\n") {
      // A better kind of boundary wins over a fuller line. If five pieces fit, with a phrase
      // beginning at the fourth and only a word at the sixth, the line ends after three.
      for (const Boundary boundary : {Boundary::kPhrase, Boundary::kWord, Boundary::kInsideWord}) {
        cut = lastBreak(start, end, boundary);
        if (cut != 0) break;
      }
      // No place is allowed, so the line is simply filled. This is past start, so the loop still
      // moves on.
      if (cut == 0) cut = end;
    }
    std::size_t last = cut;
    while (last > start && isSpace(pieces[last - 1])) --last;
    // The piece at start is not a space, so a line has at least one piece, which
    // checkJapaneseLines relies on when it looks at the last.
    result.lines.push_back({start, last, afterBreak});
    afterBreak = false;
    start = cut;
  }
  return result;
}

void checkJapaneseLines(const JapaneseLines& text, const Where& where) {
  const auto& pieces = text.pieces;
  // Up to five pieces on each side of a break, which is shown as "|".
  const auto around = [&](std::size_t at) {
    std::string before, after;
    for (std::size_t i = at, taken = 0; i > 0 && taken < 5; --i) {
      if (pieces[i - 1] != "\n") before.insert(0, pieces[i - 1]), ++taken;
    }
    for (std::size_t i = at, taken = 0; i < pieces.size() && taken < 5; ++i) {
      if (pieces[i] != "\n") after += pieces[i], ++taken;
    }
    return "'" + before + "|" + after + "'";
  };
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const auto [begin, end, afterBreak] = text.lines[i];
    const bool ownStart = afterBreak && pieces[begin] == "…";
    // Holds for the text's own line breaks too, since the dictionary reads across them.
    if (i > 0 && text.boundaries[begin] == Boundary::kInsideWord) {
      fail(where, "a line breaks inside a word at " + around(begin));
    }
    if (i > 0 && isOneOf(pieces[begin], kNoLineStart) && !ownStart) {
      fail(where, "a line begins with '" + std::string(pieces[begin]) + "' at " + around(begin));
    }
    if (isOneOf(pieces[end - 1], kNoLineEnd)) {
      fail(where, "a line ends with '" + std::string(pieces[end - 1]) + "' at " + around(end));
    }
  }
}

std::vector<std::string> breakJapanese(
    std::string_view text, int room, const std::function<int(std::string_view piece)>& widthOf,
    const std::function<std::size_t(std::string_view rest)>& markLength,
    const std::function<std::string(std::string_view piece)>& spell, const Where& where) {
  // The widths are those of the pieces before spelling, so widthOf has to answer for what spell
  // will make of them.
  const JapaneseLines laidOut = layOutJapanese(text, room, widthOf, markLength, where);
  std::vector<std::string> lines;
  for (const auto& line : laidOut.lines) {
    std::string spelled;
    for (std::size_t i = line.begin; i < line.end; ++i) spelled += spell(laidOut.pieces[i]);
    lines.push_back(spelled);
  }
  return lines;
}

}  // namespace datagen
