/*
 * Drives the title menu, its options and settings, and the name editor with keys, mouse clicks and
 * a joystick, then compares the game's global state with what the input should have caused. The
 * tests bring the game to the title menu before they do anything else with it. Those of the title
 * share helpers that open the settings and tap joystick buttons, while those of the editor run it
 * in place of a scene, on a unit of their own. One test spans two runs of the program, so its
 * results have to come back from storage.
 */
#include "game/town/title.h"

#include <GLFW/glfw3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "app/startup.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/script/events.h"
#include "game/script/script.h"
#include "game/town/camp/options.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/mouse_areas.h"
#include "shell/game_config.h"
#include "shell/game_mode.h"
#include "shell/game_window.h"
#include "shell/text/character_code.h"
#include "shell/text/font.h"
#include "support/play/play_steps.h"
#include "ui/input/mouse_areas.h"
#include "ui/screens/name_entry.h"
#include "ui/screens/settings.h"

namespace {

using Settings = UI_CONFIG::clsConfigTask;

constexpr int kMenuSlot = 0;
constexpr int kDetailsSlot = 3;

class PlayTitle : public test::Play {
 protected:
  static Settings& settings() { return *Settings::s_singleton; }
  static int boundKey(int slot) { return CKeyConfig::s_singleton->getKeyConfig(slot); }
  static bool isClosing() { return glfwWindowShouldClose(g_gameWindow.window); }

  void openSettings() {
    test::chooseTitleRow(*this, title_row::kOptions);
    // Goes up because the settings are the last option, and stops by the cursor's row, not by a
    // count.
    pressUntil(pad::kUp, "the last option", [] { return opty == option_row::kSettings; });
    press(pad::kConfirm);
    ASSERT_TRUE(settings().active);
  }

  // The button is down for one frame and then up for two, so that a following tap is seen as a new
  // press.
  void pressOnJoystick(int button) {
    input.joysticks[0].buttons[button] = 1;
    wait();
    input.joysticks[0].buttons[button] = 0;
    wait(2);
  }
};

TEST_F(PlayTitle, MenuByKeys) {
  test::reachTitleMenu(*this);
  screenshotBothSkins("menu");
  EXPECT_EQ(titleMenuRow(), title_row::kContinue);
  // Two steps up from Continue, where the cursor starts, end on Exit.
  press(pad::kUp, 2);
  EXPECT_EQ(titleMenuRow(), title_row::kExit);
  press(pad::kConfirm);
  // Exit only asks the window to close; the program itself ends in quit().
  EXPECT_TRUE(isClosing());
  EXPECT_EQ(quit(), kExitOrderly);
}

TEST_F(PlayTitle, MenuByMouse) {
  test::reachTitleMenu(*this);
  // Title rows are 17 pixels high from y = 162, and the 8 aims at the middle of one: row 2 is
  // clicked at 162 + 34 + 8 = 204. The options below follow the same rule from y = 29, with x =
  // 350 on the values.
  clickAt(240, 162 + 17 * title_row::kOptions + 8);
  clickAt(350, 29 + 17 * option_row::kMoveSpeed + 8);
  EXPECT_EQ(comd.moveSpeed, 1);
  clickAt(350, 29 + 17 * option_row::kSettings + 8);
  click(mouse_area::kSettingsMenu.row(Settings::kFilter));
  EXPECT_EQ(gameConfig().getCharaTexFilterType(), kCharaFilterBicubic);
  // The first right click leaves the settings and the second the options, so that the title's rows
  // can be clicked again.
  rightClick();
  rightClick();
  clickAt(240, 162 + 17 * title_row::kExit + 8);
  EXPECT_TRUE(isClosing());
}

TEST_F(PlayTitle, MenuByJoystick) {
  // The joystick is in place before the game starts, with nothing pressed.
  input.joysticks[0] = {};
  test::reachTitleMenu(*this);
  input.joysticks[0].axes[1] = 1;
  wait();
  // The stick is centred after a single frame, so the cursor moves by one row and does not repeat.
  input.joysticks[0].axes[1] = 0;
  wait(2);
  EXPECT_EQ(titleMenuRow(), title_row::kOptions);
  pressOnJoystick(pad_input::kA);
  // titleMenuRow() is -1 while the options are open, so the two checks show that A entered them
  // and B came back.
  EXPECT_EQ(titleMenuRow(), -1);
  pressOnJoystick(pad_input::kB);
  EXPECT_EQ(titleMenuRow(), title_row::kOptions);
}

TEST_F(PlayTitle, OptionsCarryIntoANewGame) {
  test::reachTitleMenu(*this);
  test::chooseTitleRow(*this, title_row::kOptions);
  screenshotBothSkins("options");
  press(pad::kDown, option_row::kMoveSpeed);
  press(pad::kLeft);
  // The cursor already stands on the move speed, so only the difference between the rows is
  // pressed.
  press(pad::kDown, option_row::kVoiceLanguage - option_row::kMoveSpeed);
  press(pad::kRight);
  wait(10);
  press(pad::kDown);
  press(pad::kRight, 5);
  press(pad::kCancel);

  test::chooseTitleRow(*this, title_row::kNewGame);
  waitUntil("the game starts", [] { return Mmode != game_mode::kTitle; });
  // Read after the title mode is left, when the new game has set up its roster. Starting a game
  // must therefore fill the campaign without resetting the options chosen before it.
  EXPECT_EQ(comd.moveSpeed, 2);
  EXPECT_EQ(comd.musicBalance, 9);
  EXPECT_EQ(comd.voiceMode, 1);
  EXPECT_EQ(comd.roster[0].classId, cls::kWren);
  EXPECT_TRUE(f_get(flag::kFirstStageOpen));
}

TEST_F(PlayTitle, SecretSequenceStartsTheSecondScenario) {
  test::reachTitleMenu(*this);
  // The sequence is entered one row above Continue. It gives scenario 1 with another class at the
  // head of the roster than an ordinary new game has.
  press(pad::kUp);
  for (const pad::Bits button :
       {pad::kL, pad::kR, pad::kSquare, pad::kL, pad::kR, pad::kTriangle, pad::kCross}) {
    press(button);
  }
  waitUntil("the game starts", [] { return Mmode != game_mode::kTitle; });
  EXPECT_EQ(comd.scenario, 1);
  EXPECT_EQ(comd.roster[0].classId, cls::kVesper);
  EXPECT_EQ(akstart, 0);
}

TEST_F(PlayTitle, BindingAndSkinSurviveARestart) {
  std::uint16_t defaults[kBindingSlots];
  // The keys come from the game's own table, so the test does not depend on which ones they are.
  CKeyConfig::setDefaultKeyBoard(defaults);

  // These steps run as a separate, earlier run of the program. Its exit status says whether an
  // expectation failed there.
  earlierSitting([&] {
    test::reachTitleMenu(*this);
    openSettings();
    screenshotBothSkins("settings");
    press(pad::kDown, Settings::kSkin);
    press(pad::kRight);
    press(pad::kDown, 2);
    // Tries to open the pad's bindings. Without a pad the page stays in its selecting state, and
    // the step up then leads to the keyboard's.
    press(pad::kConfirm);
    EXPECT_EQ(settings().curState, Settings::kSelect) << "no pad is connected";
    press(pad::kUp);
    press(pad::kConfirm);
    press(pad::kR);
    press(pad::kConfirm);
    screenshotBothSkins("bindings");
    // The key pressed for the menu slot belongs to the details slot, so the two exchange keys
    // instead of sharing one.
    pressKey(defaults[kDetailsSlot]);
    press(pad::kCancel);
    screenshotBothSkins("keep_bindings");
    // Leaving the page only brings up the question. Until it is answered the old keys stay in
    // force, and the next two presses say yes.
    EXPECT_EQ(boundKey(kMenuSlot), defaults[kMenuSlot]);
    press(pad::kUp);
    press(pad::kConfirm);
    // The answer alone has to store them: the program may never get to shut down.
    _exit(HasFailure());
  });

  start();
  EXPECT_FALSE(isNewSkin());
  // Each slot now has the default key of the other, read back by a program that started afresh.
  EXPECT_EQ(boundKey(kMenuSlot), defaults[kDetailsSlot]);
  EXPECT_EQ(boundKey(kDetailsSlot), defaults[kMenuSlot]);
}

TEST_F(PlayTitle, APadButtonIsRebound) {
  input.joysticks[0] = {};
  test::reachTitleMenu(*this);
  openSettings();
  press(pad::kDown, Settings::kGamePad);
  press(pad::kConfirm);
  press(pad::kR);
  press(pad::kConfirm);
  // X belonged to the details slot. As with the keys, the two slots trade, which leaves Y for the
  // details.
  pressOnJoystick(pad_input::kX);
  screenshot("pad_bindings");
  press(pad::kCancel);
  press(pad::kUp);
  press(pad::kConfirm);
  EXPECT_EQ(CKeyConfig::s_singleton->getPadConfig(kMenuSlot), pad_input::kX);
  EXPECT_EQ(CKeyConfig::s_singleton->getPadConfig(kDetailsSlot), pad_input::kY);
}

TEST_F(PlayTitle, TheResolutionListLeavesFullScreen) {
  test::reachTitleMenu(*this);
  openSettings();
  // Marks an entry as available by hand, so that the list does not depend on the monitor of the
  // machine running the test.
  settings().resAvailable[8] = true;
  settings().setNextState(Settings::kScreenSelect);
  press(pad::kDown);
  press(pad::kConfirm);
  // GLFW returns no monitor for a window that is not in full screen.
  EXPECT_EQ(glfwGetWindowMonitor(g_gameWindow.window), nullptr);
  EXPECT_EQ(std::pair(ClientArea::getWidth(), ClientArea::getHeight()), std::pair(854, 480));
}

TEST_F(PlayTitle, ARefusedOpeningLeadsStraightToTheMenu) {
  test::reachTitleMenu(*this);
  // The title is entered as at boot, with the opening's event gone from the scripts.
  for (ScriptSlot& slot : script.scripts) slot.events = {};
  // A negative result means that no script has the event. Without this check the test could pass
  // by playing the opening as usual.
  ASSERT_LT(ev_test(event::kOpening), 0);
  Title_Set();
  Mmode = game_mode::kTitleEntry;
  waitUntil("the title menu", [] { return titleMenuRow() >= 0; });
}

TEST_F(PlayTitle, AnIdleMinutePlaysTheOpeningAgain) {
  test::reachTitleMenu(*this);
  // 3400 frames are just under 57 seconds at 60 a second, when the title must still be up. The
  // movie then has 300 more frames to begin, so the limit lies between 3400 and 3700.
  wait(3400);
  EXPECT_EQ(Mmode, game_mode::kTitle);
  waitForMode(game_mode::kMovie, 300);
  pressUntil(pad::kConfirm, "the movie ends", [] { return Mmode != game_mode::kMovie; });
  waitUntil("the menu is back", [] { return titleMenuRow() == title_row::kContinue; });
}

/// Runs the editor the way its owner does, in place of a scene.
class PlayNameEntry : public test::Play {
 protected:
  static clsNameEdit& editor() { return *clsNameEdit::s_singleton; }

  void open(eLANGUAGE_TYPE language) {
    // The player's language, as the store reports it, picks the texts at start-up.
    if (language == kLanguageJapanese) test::speakJapanese(*this);
    test::reachTitleMenu(*this);
    test::makeNewCampaign();

    gameConfig().setLanguageType(language);
    TOUCH_EVENT::resetMouseEvent();
    // The table depends on the language, so it is chosen after the language is set.
    editor().setTableFont();
    editor().initialize();
    editor().setStatus(&unit);
    editor().setTouchEvent();
    // update() runs every frame, and the highest result so far is kept. An answer given in one
    // frame is thus still there when the test looks, whatever later frames return.
    test::runInPlaceOfScene([this] { result = std::max(result, editor().update()); });
  }

  // The editor is given this unit's address, so a test can change the class while the editor is
  // open.
  STATUS unit{};
  int result = clsNameEdit::kEditing;
};

TEST_F(PlayNameEntry, English) {
  open(kLanguageEnglish);
  press(pad::kConfirm);
  // Cells are 19 pixels wide from x = 42 and 17 high from y = 45, and the 7 aims inside one.
  // Column 6 of row 2 is clicked at (163, 86).
  clickAt(42 + 19 * 6 + 7, 45 + 17 * 2 + 7);
  press(pad::kConfirm, 2);
  press(pad::kTriangle);
  EXPECT_STREQ(editor().name, "All");
  screenshotBothSkins("english");

  unit.classId = cls::kWren;
  press(pad::kSelect);
  EXPECT_STREQ(editor().name, "All") << "her class has no list of names";
  // The same button does offer a name for this class, so the refusal above came from the class and
  // not from the button.
  unit.classId = cls::kWatchman;
  press(pad::kSelect);
  EXPECT_STRNE(editor().name, "All");

  editor().resetName();
  // Confirm repeats the same letter until the name is full, when the cursor moves to the end row
  // by itself. The limit is a width of 120, not a number of letters.
  pressUntil(pad::kConfirm, "a full name", [] { return editor().row == clsNameEdit::kEndRow; });
  EXPECT_LE(getStrWidth_N(editor().name, std::strlen(editor().name), 1), 120);
  press(pad::kConfirm);
  EXPECT_EQ(result, clsNameEdit::kConfirmed);
}

TEST_F(PlayNameEntry, Japanese) {
  open(kLanguageJapanese);
  f_on(flag::kExtraNameCharacters);
  press(pad::kR, 2);
  press(pad::kConfirm);
  EXPECT_STREQ(editor().name, "　　あ");
  screenshotBothSkins("japanese");

  press(pad::kSquare, 3);
  screenshotBothSkins("japanese_index");
  press(pad::kDown);
  press(pad::kRight, 2);
  press(pad::kConfirm);
  // Confirming an entry of the index opens its group of kanji instead of adding to the name.
  EXPECT_EQ(editor().group, 17);
  char kanji[5];
  editor().getTableFont(kanji, editor().table, editor().col, editor().row);
  // In UTF-8 kana begin with the byte 0xE3, and the common kanji with 0xE4 or higher.
  EXPECT_GE(static_cast<unsigned char>(kanji[0]), 0xE4) << "a kanji of the group";
  press(pad::kConfirm);
  EXPECT_EQ(editor().name, std::string("　　あ") + kanji);
  screenshotBothSkins("japanese_group");
  press(pad::kDown);
  press(pad::kCancel);
  // Cancel inside a group returns to the index, with the cursor on the entry that opened it: one
  // down and two right. The editor goes on, and only a second cancel ends it.
  EXPECT_EQ(std::tuple(editor().table, editor().row, editor().col), std::tuple(3, 1, 2));
  EXPECT_EQ(result, clsNameEdit::kEditing);
  press(pad::kCancel);
  EXPECT_EQ(result, clsNameEdit::kCancelled);

  std::string overlong;
  for (int i = 0; i < 30; ++i) overlong += "あ";
  editor().setName(("x" + overlong).c_str());
  // Each あ takes 3 bytes, so the name asked for has 91. What stays is the x and 60 bytes, or 20
  // whole characters: the cut must not split one.
  EXPECT_EQ(editor().name, "x" + overlong.substr(0, 60));
}

// The pages are read only when a glyph of theirs is first drawn, so each is asked for here.
TEST_F(PlayNameEntry, EveryCharacterOfTheTablesIsInBothFonts) {
  test::reachTitleMenu(*this);
  using namespace font_format;
  for (const auto& [file, pages, codeSize] :
       {std::tuple{"fontData_New.dat", kNewPages, kNewCodeSize},
        std::tuple{"fontData_Old.dat", kClassicPages, kClassicCodeSize}}) {
    clsFont_ffm font;
    font.load(file);
    font.loadData();
    for (int page = 0; page < pages; ++page) font.addTexture(page);
    for (const eLANGUAGE_TYPE language : {kLanguageEnglish, kLanguageJapanese}) {
      gameConfig().setLanguageType(language);
      editor().setTableFont();
      // English uses the first table only, so the others are not asked of it.
      const int tables = language == kLanguageJapanese ? clsNameEdit::kTableCount : 1;
      int characters = 0;
      for (int table = 0; table < tables; ++table) {
        for (int cell = 0; cell < clsNameEdit::kRows * clsNameEdit::kColumns; ++cell) {
          char character[5];
          editor().getTableFont(character, table, cell % clsNameEdit::kColumns,
                                cell / clsNameEdit::kColumns);
          // Empty cells and plain spaces need no glyph.
          if (character[0] == '\0' || character[0] == ' ') continue;
          ++characters;
          const int index = font.getCodeToIndex(codeOf(character));
          EXPECT_GE(index, 0) << file << " lacks " << character << " of table " << table;
          // A page holds codeSize by codeSize glyphs, so the quotient is the page. With a codeSize
          // of 10, index 250 would lie on page 2.
          EXPECT_NE(font.getTexture(index / (codeSize * codeSize)), nullptr)
              << file << " has no page for " << character;
        }
      }
      // Guards against tables that come out empty, with which the loop above would pass without
      // checking a thing.
      EXPECT_GT(characters, language == kLanguageJapanese ? 1000 : 80) << file;
    }
  }
}

}  // namespace
