// Every text that the player can read in one language, with the line that it comes from: for the
// checks and choices that look at all the words at once, such as the characters a font must hold.
#pragma once

#include <functional>
#include <string_view>

#include "datagen/core/error.h"
#include "datagen/core/source/languages.h"

namespace datagen {

/// Gets a text as its source spells it, marks such as "[confirm]" and "[name1]" included.
using VisitText = std::function<void(std::string_view text, const Where& where)>;

/// The in-program texts, the tables' names and help, what the scenes say, the movies' captions,
/// the speakers' name plates and the credits, in that order. Until a file is translated its
/// English stands for its Japanese. For entry functions and jobs: what it reads counts among
/// their inputs.
void visitEveryText(Language language, const VisitText& visit);

}  // namespace datagen
