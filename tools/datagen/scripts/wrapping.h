// Fitting what is said into the talk window.
#pragma once

#include <string>
#include <vector>

#include "datagen/core/error.h"
#include "datagen/core/source/languages.h"

namespace datagen::scene {

/// The lines of a text as the game's drawer of that language measures it, and at its own line
/// breaks. English breaks at spaces; Japanese between any two characters, keeping closing marks
/// off the start of a line and opening brackets off its end. "[confirm]" and its kin become the
/// characters that the game draws as that button, and "[name1]" those that it fills in.
std::vector<std::string> wrapTalk(const std::string& text, bool besideFace, Language language,
                                  const Where& where);

}  // namespace datagen::scene
