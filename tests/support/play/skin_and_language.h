// The four ways a scenario that shows words is played: in the classic or the new skin, in English
// or in Japanese.
//
//   class PlayDocks : public test::SkinAndLanguageReading {};
//   INSTANTIATE_TEST_SUITE_P(, PlayDocks, test::everySkinAndLanguage(), test::skinAndLanguageName);
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace test {

/// Whether the new skin is on, and whether the player speaks Japanese.
using SkinAndLanguage = std::tuple<bool, bool>;

inline auto everySkinAndLanguage() { return testing::Combine(testing::Bool(), testing::Bool()); }

/// "classic_english", "new_japanese" and so on.
std::string skinAndLanguageLabel(bool newSkin, bool japanese);
/// Ends each scenario's name with the label of its parameter.
std::string skinAndLanguageName(const testing::TestParamInfo<SkinAndLanguage>& info);

}  // namespace test
