/*
 * Builds the label and scenario-name suffix from the parameter pair, skin first and language
 * second, as in "classic_japanese" for (false, true).
 */
#include "support/play/skin_and_language.h"

namespace test {

std::string skinAndLanguageLabel(bool newSkin, bool japanese) {
  return std::string(newSkin ? "new" : "classic") + (japanese ? "_japanese" : "_english");
}

std::string skinAndLanguageName(const testing::TestParamInfo<SkinAndLanguage>& info) {
  return skinAndLanguageLabel(std::get<0>(info.param), std::get<1>(info.param));
}

}  // namespace test
