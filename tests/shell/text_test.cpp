/*
 * Checks the shell's texts from the font's code table to the pixels on screen. The first tests
 * load small made-up fonts and measure texts without drawing them; the last ones draw with the
 * built data and compare the picture with the measured widths. Widths depend on the skin and
 * language of the current CGameConfig, so tests set these through an object that lives as long as
 * they are needed. Errors in font data are seen through the log and the global gameAborted.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "engine/graphics/primitives.h"
#include "library/draw/packets.h"
#include "library/pack/pack_files.h"
#include "platform/file/file_manager.h"
#include "records/formats/font.h"
#include "shell/draw/depths.h"
#include "shell/game_config.h"
#include "shell/game_window.h"
#include "shell/text/character_code.h"
#include "shell/text/draw_text.h"
#include "shell/text/encoding.h"
#include "shell/text/font.h"
#include "shell/text/glyph_lookup.h"
#include "shell/text/legacy_font.h"
#include "shell/text/new_skin_text.h"
#include "shell/text/text_width.h"
#include "support/data/built_data.h"
#include "support/data/byte_builder.h"
#include "support/devices/gl_fixture.h"
#include "support/system/folders.h"
#include "support/system/log_capture.h"

namespace {

// Makes its own configuration current while it lives, then leaves the pointer null. In a loop each
// round gets a fresh one, so no skin or language carries over.
struct ScopedSettings {
  ScopedSettings(bool newSkin, eLANGUAGE_TYPE language) {
    CGameConfig::s_singleton = &config;
    config.setNewUI(newSkin);
    config.setLanguageType(language);
  }
  ~ScopedSettings() { CGameConfig::s_singleton = nullptr; }

  CGameConfig config{SettingsRecord{}};
};

/// A font archive whose code table holds these codes, with no pages.
std::string fontHolding(std::initializer_list<std::uint32_t> codes) {
  // The head is 16 bytes long: the count in two, then 0, 0x16, 0x16 and eleven zeros. The codes
  // follow at four bytes each.
  std::string table = test::le16(codes.size()) + '\0' + '\x16' + '\x16' + std::string(11, '\0');
  for (const std::uint32_t code : codes) table += test::le32(code);
  return test::archiveHolding("FONT.FFM", table);
}

TEST(FontTable, IsRefusedWithItsFileNamedWhenCutOffOrOutOfOrder) {
  const test::PackFiles files;
  // The character's byte is the highest of the four, so 'A' is 0x41000000.
  constexpr std::uint32_t kA = 0x41000000, kB = 0x42000000;
  files.write("sorted.dat", fontHolding({kA, kB}));
  files.write("unsorted.dat", fontHolding({kB, kA}));
  // A code that occurs twice is refused too: the codes have to rise strictly.
  files.write("repeated.dat", fontHolding({kA, kA, kB}));
  std::string cut = fontHolding({kA, kB});
  // One byte less leaves the last code incomplete while the count still says two.
  cut.resize(cut.size() - 1);
  files.write("cut.dat", cut);

  for (const char* file : {"sorted.dat", "unsorted.dat", "repeated.dat", "cut.dat"}) {
    const bool whole = std::strcmp(file, "sorted.dat") == 0;
    clsFont_ffm font;
    const std::string log = test::loggedBy([&] {
      font.load(file);
      font.loadData();
    });
    EXPECT_EQ(log.find(std::string(file) + " has no whole font.ffm") != std::string::npos, !whole)
        << log;
    // A refused table is dropped as a whole, so even codes that were read properly give -1.
    EXPECT_EQ(font.getCodeToIndex(kA), whole ? 0 : -1) << file;
    EXPECT_EQ(font.getCodeToIndex(kB), whole ? 1 : -1) << file;
  }
}

TEST(FontTable, ThatIsMissingOrDamagedEndsTheGameAsItsDataWouldBe) {
  const test::PackFiles files;
  files.write("sorted.dat", fontHolding({0x41000000}));
  files.write("zeros.dat", std::string(64, '\0'));
  for (const auto& [file, ends] :
       {std::pair{"sorted.dat", false}, {"zeros.dat", true}, {"missing.dat", true}}) {
    // The flag is global and stays set, so each round clears it, and the test clears it once more
    // at the end.
    gameAborted = false;
    clsFont fonts;
    fonts.initialize();
    const std::string log = test::loggedBy([&] { fonts.load(kNewFont, file); });
    EXPECT_EQ(gameAborted, ends) << file;
    EXPECT_EQ(log.find("Without " + std::string(file) + " the game cannot show its texts") !=
                  std::string::npos,
              ends)
        << log;
  }
  gameAborted = false;
}

TEST(TextWidth, FollowsSkinAndLanguage) {
  constexpr auto kEn = kLanguageEnglish, kJa = kLanguageJapanese;
  const struct {
    const char* text;
    bool newSkin;
    eLANGUAGE_TYPE language;
    int width;
  } cases[] = {{"a b", true, kEn, 19}, {"W", false, kEn, 13}, {"l", true, kEn, 4},
               {"Ａ’", true, kEn, 15}, {"A1", true, kJa, 27}, {"○ε─", true, kEn, 78},
               {"　", true, kEn, 3},   {"　", true, kJa, 15}, {"a\xE3\x81", true, kEn, 8}};
  for (const auto& [text, newSkin, language, width] : cases) {
    const ScopedSettings settings(newSkin, language);
    EXPECT_EQ(GetStrWidth(text), width) << text;
  }
  // Measuring stops after 255 bytes, so 300 letters of width 8 give 2040.
  EXPECT_EQ(GetStrWidth(std::string(300, 'a').c_str()), 255 * 8);
  EXPECT_EQ(NEW_FONT::getStrWidth("ε", 2, 0), 50);
}

// The data builder leaves these out of the fonts, so the drawer must never look them up there.
TEST(TextWidth, EveryPictureCharacterOfTheFontFormatIsDrawnAsAPicture) {
  const ScopedSettings settings(true, kLanguageEnglish);
  // codeOf takes text, so each code point is first spelled out in UTF-8. U+25CB, for example,
  // would become the bytes E2 97 8B.
  for (const char32_t character : font_format::kPictureCharacters) {
    // All of them take two or three bytes.
    const std::string text =
        character < 0x800
            ? std::string{char(0xC0 | character >> 6), char(0x80 | (character & 0x3F))}
            : std::string{char(0xE0 | character >> 12), char(0x80 | (character >> 6 & 0x3F)),
                          char(0x80 | (character & 0x3F))};
    EXPECT_GT(NEW_FONT::draw_convert_mj(0, 0, 0, 1, 1, 0, codeOf(text), true), 0) << text;
  }
  // An ordinary character gives 0, which shows that a result above 0 marks a picture.
  EXPECT_EQ(NEW_FONT::draw_convert_mj(0, 0, 0, 1, 1, 0, codeOf("あ"), true), 0);
}

TEST(TextWidth, OfTheBitmapFontFollowsTheLanguageItIsSetIn) {
  constexpr auto kEn = kLanguageEnglish, kJa = kLanguageJapanese;
  const struct {
    const char* text;
    eLANGUAGE_TYPE textLanguage;
    int language;
    float scale;
    int width;
  } cases[] = {{"A", kEn, 0, 1, 11},
               {"Ab", kEn, 0, 2, 40},
               {"a b", kEn, 0, 1, 21},
               {"─", kEn, 0, 1, 14},
               {"○L1", kEn, 0, 2, 36},
               {"б×", kEn, 0, 1, 30},
               {"A（", kEn, 1, 1, 22},
               {"a b", kEn, 1, 2, 90},
               {"○", kJa, 1, 1, 16},
               // English set in a Japanese game takes the Japanese widths, but for the rule.
               {"A", kJa, 0, 1, 15},
               {"─ ", kJa, 0, 1, 17}};
  for (const auto& [text, textLanguage, language, scale, width] : cases) {
    const ScopedSettings settings(false, textLanguage);
    EXPECT_EQ(OLD_FONT::getStrWidth_Multi(language, text, scale, 0), width)
        << text << " " << language;
  }
}

TEST(ButtonGlyphs, AreFoundByKeyAndPadCode) {
  using Row = std::pair<int, int>;
  // Only the first row names its type; the list's element type is deduced from it, and the other
  // braces follow.
  for (const auto& [key, id] : {Row{'K', 10051},
                                {'0', 10021},
                                {341, 10098},
                                {320, 10118},
                                {301, 10011},
                                {257, NEW_FONT::kNoGlyph}}) {
    EXPECT_EQ(NEW_FONT::getKeyBtnTexNo(key, true), id) << key;
  }
  for (const auto& [code, id] : {Row{6, 10129},
                                 {12, 10087},
                                 {29, 10125},
                                 {16, NEW_FONT::kNoGlyph},
                                 {255, NEW_FONT::kNoGlyph}}) {
    EXPECT_EQ(NEW_FONT::getPadBtnTexNo(code, true, true), id) << code;
  }
}

TEST(Encoding, ConvertsInPlaceAndKeepsWholeCharacters) {
  char line[256] = {};
  // Each pair is one Shift JIS kana, which grows from two bytes to three in UTF-8. The 120 of them
  // would need 360 bytes, but 255 fit beside the terminator, which is exactly 85 whole characters.
  // Source and target are the same buffer, so unread input must not be overwritten.
  for (int i = 0; i < 120; ++i) std::strcat(line, "\x82\xA0");
  EXPECT_EQ(Conversion::convSJistoUtf8(line, line, sizeof line), 255);
  EXPECT_EQ(Conversion::strlen_indifference_utf8(line), 85);
  // The byte order mark is skipped: its 3 bytes and the 3 of the first kana put character 1 at 6.
  EXPECT_EQ(Conversion::getFontPos_utf8("\xEF\xBB\xBFあい", 1), 6);
  // A character that is cut off has no position, hence -1.
  EXPECT_EQ(Conversion::getFontPos_utf8("a\xE3\x81", 2), -1);
}

TEST(ShiftJis, HasItsOwnWidthsAndIndices) {
  EXPECT_EQ(Font_Width(0x8260), 11);
  EXPECT_EQ(Font_Width(0x9000), 5);
  // The summands are the widths of "A", the space, "1" and the two-byte character.
  EXPECT_EQ(strwidth_us("A 1\x83\xC3"), 11 + 3 + 8 + 50);
  EXPECT_EQ(_VelFont_CodeToIndex(0x9F88), 95 + 7 * 192 + 0x5F);
}

/// The game's fonts, read from the built data, over a window of their own.
class TextDrawing : public test::GlFixture {
 protected:
  // The window comes first, then the files, then the fonts that are read from them. If the built
  // data cannot be opened, the test body is skipped but TearDown still runs, which is why it must
  // cope with empty members.
  void SetUp() override {
    GlFixture::SetUp();
    ASSERT_TRUE(test::openBuiltData(files_));
    fonts_.emplace();
    fonts_->load();
    clsFontManager::s_singleton = &*fonts_;
    Vel2dInit(Vel2d::kDrawLevels);
  }

  // Undoes SetUp backwards. The pointer is cleared before the fonts it refers to are gone, and the
  // window closes last.
  void TearDown() override {
    clsFontManager::s_singleton = nullptr;
    fonts_.reset();
    files_.reset();
    GlFixture::TearDown();
  }

 private:
  // Declared before the fonts, so it is also destroyed after them.
  std::optional<CFileMgrMlt> files_;
  std::optional<clsFontManager> fonts_;
};

TEST_F(TextDrawing, ShowsBothFontsAsWideAsTheyMeasure) {
  constexpr const char* kText = "A major fox jumps, adjacent, Lv 1234: Equip? Illegally Quit! W";
  int ends[2] = {};
  const test::Screenshot picture = drawFrame([&] {
    CGraDraw::drawBoxFill(0, 136, 100, 480, 136, 0xFFE8DCC0, CGraDraw::ABM_ALPHA);
    // The round for the old skin draws at y 30, the one for the new skin at y 10, so both are in
    // one picture without overlapping.
    for (const bool newSkin : {false, true}) {
      const ScopedSettings settings(newSkin, kLanguageEnglish);
      const int y = newSkin ? 10 : 30;
      ends[newSkin] = draw_mj(10, y, kTextDepth, COL_W, kText, 8);
      // draw_mj returns the x where the text ends, so its start at 10 is added to the measured
      // width.
      EXPECT_EQ(ends[newSkin], 10 + GetStrWidth(kText));
      draw_mj(10, y + 136, kTextDepth, COL_TS, kText, 8);
      // Only the line below is Japanese; the next round's settings start from English again.
      gameConfig().setLanguageType(kLanguageJapanese);
      draw_mj(10, y + 40, kTextDepth, COL_Y, "いろは「カタカナ」 Lv12──★", 8);
    }
    OLD_FONT::draw_mj(10, 100, kTextDepth, COL_G, "The bitmap font's spacing, 0123", 1, 1, 8, 0);
    // The levels are drawn inside the frame, so that the texts are in the picture that drawFrame
    // returns.
    Vel2dDrawLevel(Vel2d::kAllLevels);
  });
  picture.save("text");
  Vel2dReset(Vel2d::kAllLevels);

  for (const bool newSkin : {false, true}) {
    int lastInk = 0;
    for (int x = 0; x < picture.width; ++x) {
      // The picture has two pixels to a unit, so row 14 is read at 28 and x is halved again. The
      // row runs 4 units below the top of the text and must cross the final "W".
      if (picture.pixel(x, 2 * (newSkin ? 14 : 34)) > 0x808080) lastInk = x / 2;
    }
    // The last ink may stop a little short of the end, as a letter's width can include space
    // beside it.
    EXPECT_NEAR(lastInk, ends[newSkin], 3);
  }
}

TEST_F(TextDrawing, ACharacterThatTheFontLacksTakesItsPlaceButDrawsNothing) {
  // The typefaces have no Hangul, so no text can use it and the fonts hold none.
  constexpr const char* kText = "한A";
  for (const bool newSkin : {false, true}) {
    const ScopedSettings settings(newSkin, kLanguageEnglish);
    int end = 0;
    const test::Screenshot picture = drawFrame([&] {
      end = draw_mj(10, 10, kTextDepth, COL_W, kText, 8);
      Vel2dDrawLevel(Vel2d::kAllLevels);
    });
    Vel2dReset(Vel2d::kAllLevels);
    EXPECT_EQ(end, 10 + GetStrWidth(kText));
    // The missing character still takes 15 units, so the "A" begins at 10 + 15 = 25.
    EXPECT_EQ(GetStrWidth(kText), 15 + GetStrWidth("A"));
    int inkBefore = 0, inkAfter = 0;
    for (int y = 2 * 10; y < 2 * 24; ++y) {
      for (int x = 2 * 10; x < 2 * end; ++x) {
        // Pixel column 50 is unit 25, the border between the two characters. No ink may lie before
        // it, and the ink after it proves that the text was drawn at all.
        if (picture.pixel(x, y) > 0x808080) ++(x < 2 * 25 ? inkBefore : inkAfter);
      }
    }
    EXPECT_EQ(inkBefore, 0) << newSkin;
    EXPECT_GT(inkAfter, 0) << newSkin;
  }
}

}  // namespace
