/*
 * Checks that a Japanese particle at the start of a second line moves up to the name that ends the
 * first. particleAfterName gives the particle's length in bytes, and keepParticleWithName uses the
 * caller's buffer for the first line and returns the rest of the second. Both follow the language
 * of the current CGameConfig.
 */
#include "shell/text/name_particles.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/game_config.h"

namespace {

// Makes its own configuration the current one for its lifetime. The pointer ends as null, not as
// what it was before, so these must not be nested.
struct InLanguage {
  explicit InLanguage(eLANGUAGE_TYPE language) {
    CGameConfig::s_singleton = &config;
    config.setLanguageType(language);
  }
  ~InLanguage() { CGameConfig::s_singleton = nullptr; }

  CGameConfig config{SettingsRecord{}};
};

TEST(NameParticles, TheParticleAfterANameGoesUpToItsLine) {
  const InLanguage japanese(kLanguageJapanese);
  struct Case {
    const char* first;
    const char* second;
    std::string kept;
  };
  const Case cases[] = {
      {"悠人", "が仲間に加わった！", "が"},
      {"法案「上等な品ぞろえ」", "は可決された。", "は"},
      {"薬草", "はふくろに入らなかった。", "は"},
      {"さくら", "が仲間に加わった！", "が"},
      {"第一の門", "から始めますか？", "から"},
      // After a text of its own, or where the kana begin a word, nothing moves.
      {"求めていた物とは違う。", "でも議員はちゃっかり受け取った。", ""},
      {"そのアイテムには", "もう住人が入れません。", ""},
      {"悠人", "が", ""},
      {"", "が仲間に加わった！", ""},
      {nullptr, "が仲間に加わった！", ""},
      {"悠人", nullptr, ""},
  };
  for (const auto& [first, second, kept] : cases) {
    // Lengths are in UTF-8 bytes: 3 for one kana, 6 for "から".
    EXPECT_EQ(particleAfterName(first, second), kept.size()) << (second ? second : "null");
  }
}

TEST(NameParticles, KeepingTheParticleSplitsTheLinesAndFitsTheBuffer) {
  const InLanguage japanese(kLanguageJapanese);
  const char* second = "が仲間に加わった！";
  char line[16];
  EXPECT_STREQ(keepParticleWithName(line, sizeof line, "悠人", second), "仲間に加わった！");
  EXPECT_STREQ(line, "悠人が");
  // The name's 6 bytes and the terminator just fill this; with the particle it would take 10, so
  // the second line comes back as the same pointer.
  char tight[7];
  EXPECT_EQ(keepParticleWithName(tight, sizeof tight, "悠人", second), second);
  EXPECT_STREQ(tight, "悠人");
  EXPECT_EQ(keepParticleWithName(line, sizeof line, nullptr, second), second);
  EXPECT_STREQ(line, "");
}

TEST(NameParticles, EnglishLinesStayAsTheyAre) {
  const InLanguage english(kLanguageEnglish);
  char line[32];
  EXPECT_EQ(particleAfterName("悠人", "が仲間に加わった！"), 0U);
  EXPECT_STREQ(keepParticleWithName(line, sizeof line, "Wren", "has joined the party!"),
               "has joined the party!");
  EXPECT_STREQ(line, "Wren");
}

}  // namespace
