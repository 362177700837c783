// Where Japanese may be broken: its words and phrases, as the system's Japanese dictionary reads
// them.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "datagen/core/error.h"

namespace datagen {

/// What begins at a piece of a text.
enum class Boundary : std::uint8_t {
  kInsideWord,
  kWord,    ///< A word, which leans on the one before it, as a particle or an ending does.
  kPhrase,  ///< A content word and what leans on it: the place to break a line.
};

/// The boundary at each of `pieces`, which together are a Japanese text. A mark such as
/// "[confirm]" (a piece that `isMark` takes for one) reads as a noun, so that a particle after a
/// filled-in name stays with it. A line break ("\n") is left out of the reading, so that the
/// piece after it shows whether the break parts a word. The dictionary is read once for the whole
/// builder; a missing one fails with `where`.
std::vector<Boundary> japaneseBoundaries(std::span<const std::string_view> pieces,
                                         const std::function<bool(std::string_view)>& isMark,
                                         const Where& where);

}  // namespace datagen
