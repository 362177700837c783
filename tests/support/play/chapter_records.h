// The campaign's chapters are played one test each. The test of chapter n begins with the player's
// folders as the test of chapter n - 1 left them at that chapter's end, and leaves its own for
// chapter n + 1; ctest plays them in that order (tests/CMakeLists.txt ties them together), so any
// one of them can be run alone through ctest. Other scenarios may begin from such a record too.
//
// A record lies in the build folder and is made anew by every run of its chapter's test; a test
// that fails leaves none. A chain is one way of playing the campaign (a language and a skin), with
// records of its own.
#pragma once

#include <filesystem>
#include <string_view>

#include "support/play/play.h"

namespace test {

/// The chain of the English campaign in the skin that the settings start with.
inline constexpr char kEnglishChapters[] = "english";

/// The folder that holds the chain's record of the end of the chapter.
std::filesystem::path chapterRecord(std::string_view chain, int chapter);

/// Puts the chapter's record in place of this scenario's saves, achievements and settings. Call it
/// before the program starts. Throws when the chapter's test has left no record.
void takeChapterRecord(Play& play, std::string_view chain, int chapter);

/// Removes the record of the chapter, so that a failed run leaves none behind.
void forgetChapterRecord(std::string_view chain, int chapter);

/// Keeps this scenario's saves, achievements and settings as the chapter's record. Call it once
/// the program has shut down.
void leaveChapterRecord(const Play& play, std::string_view chain, int chapter);

}  // namespace test
