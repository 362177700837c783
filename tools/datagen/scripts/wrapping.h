// Fitting what is said into the talk window.
#pragma once

#include <string>
#include <vector>

#include "datagen/core/error.h"

namespace datagen::scene {

/// The lines of a text, broken at spaces and at its own line breaks. "[confirm]" and its kin become
/// the characters that the game draws as that button, and "[name1]" those that it fills in.
std::vector<std::string> wrapTalk(const std::string& text, bool besideFace, const Where& where);

}  // namespace datagen::scene
