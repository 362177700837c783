// Breaking Japanese, which has no spaces, into lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "datagen/core/error.h"

namespace datagen {

/// What a line cannot be broken inside: a character, a run of Latin letters and digits, or a
/// mark such as "[confirm]" (a bracket that `isMark` takes for one).
std::vector<std::string_view> japanesePieces(
    std::string_view text, const std::function<std::size_t(std::string_view rest)>& markLength);

/// Lines of pieces no wider than `room` by `widthOf`, broken between any two pieces but before a
/// closing mark (、。」）！？ー… and the small kana) or after an opening bracket (「（). Spaces at
/// a line's ends are dropped. `spell` gives what a piece becomes in the line.
std::vector<std::string> breakJapanese(
    std::string_view text, int room, const std::function<int(std::string_view piece)>& widthOf,
    const std::function<std::size_t(std::string_view rest)>& markLength,
    const std::function<std::string(std::string_view piece)>& spell, const Where& where);

}  // namespace datagen
