// Breaking Japanese, which has no spaces, into lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "datagen/core/error.h"
#include "datagen/core/japanese_phrases.h"

namespace datagen {

/// What a line cannot be broken inside: a character, a run of Latin letters and digits, a line
/// break, or a mark such as "[confirm]" (a bracket that `isMark` takes for one).
std::vector<std::string_view> japanesePieces(
    std::string_view text, const std::function<std::size_t(std::string_view rest)>& markLength);

/// A text in pieces, and its lines as the pieces [begin, end) of each, without the spaces at
/// their ends.
struct JapaneseLines {
  std::vector<std::string_view> pieces;
  std::vector<Boundary> boundaries;
  struct Line {
    std::size_t begin, end;
    bool afterBreak;  ///< Begins after a line break of the text's own, or is the first.
  };
  std::vector<Line> lines;
};

/// Lines no wider than `room` by `widthOf`, filled with whole phrases where they fit, else with
/// whole words, else with what fits; never before a closing mark (、。」）！？ー… and the small
/// kana) nor after an opening bracket (「『（) while there is another way. A text's own line
/// breaks stay, and a piece wider than `room` fails.
JapaneseLines layOutJapanese(std::string_view text, int room,
                             const std::function<int(std::string_view piece)>& widthOf,
                             const std::function<std::size_t(std::string_view rest)>& markLength,
                             const Where& where);

/// Fails with `where` at a line that begins inside a word or with a closing mark, or ends with an
/// opening bracket. A text may begin a line of its own with "…".
void checkJapaneseLines(const JapaneseLines& text, const Where& where);

/// `layOutJapanese`, with each piece as `spell` gives it.
std::vector<std::string> breakJapanese(
    std::string_view text, int room, const std::function<int(std::string_view piece)>& widthOf,
    const std::function<std::size_t(std::string_view rest)>& markLength,
    const std::function<std::string(std::string_view piece)>& spell, const Where& where);

}  // namespace datagen
