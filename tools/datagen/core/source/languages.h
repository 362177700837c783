// The game's two text languages. Every source that holds words gives the Japanese beside the
// English: a fourth cell, a parallel table under tables/ja/, a `ja` line after a scene statement,
// or a key ending in _ja. A text in one language must be in the other.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "datagen/core/error.h"

namespace datagen {

enum class Language { kEnglish, kJapanese };

inline constexpr Language kLanguages[] = {Language::kEnglish, Language::kJapanese};

/// The ending of a toml key, and the folder of a parallel table, that hold the Japanese.
inline constexpr std::string_view kJapaneseSuffix = "_ja";
inline constexpr std::string_view kJapaneseFolder = "ja";

/// While the translation is under way a source with words and no Japanese at all is only reported;
/// once this is set it is refused like any other missing text.
inline constexpr bool kEveryFileTranslated = true;

/// For a file with words, none of them in Japanese: warns, or fails once every file is translated.
/// Until then the English stands in for the Japanese.
void reportUntranslated(const Where& file);

/// Refuses a text that is empty in exactly one of the languages.
void checkBothOrNeither(std::string_view english, std::string_view japanese, const Where& where);

class Toml;

/// Refuses a file of toml whose tables give some of these keys with their _ja beside them and
/// some without; a file without any _ja is reported as untranslated.
void checkJapaneseKeys(const Toml& file, std::span<const std::string_view> keys);

/// A text that the player reads, in that language: the value of `key`, or of `key_ja`. An
/// untranslated file has the English in place of the Japanese.
std::string wordsOf(const Toml& table, std::string_view key, Language language);

}  // namespace datagen
