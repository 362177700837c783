// The screens off the main road: movies, the credits, the controls help and the developer overlay.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/developer/developer_menus.h"
#include "game/town/camp/camp_state.h"
#include "game/town/title.h"
#include "game/town/town.h"
#include "platform/input/key_config.h"
#include "records/ids/mouse_areas.h"
#include "shell/draw/fade.h"
#include "shell/game_mode.h"
#include "support/play/play_steps.h"
#include "ui/screens/controls_help.h"
#include "ui/screens/movie_screen.h"

namespace {

constexpr int kFadeFrames = 30;
constexpr int kSlack = 8;  ///< Frames that changes of state and presses take up.

/// Whether a box of the logical screen looks the same in two pictures.
bool sameIn(const test::Screenshot& a, const test::Screenshot& b, int left, int top, int right,
            int bottom) {
  // The right and bottom edges are exclusive. One pixel that is not near its counterpart settles
  // the answer, so small drifts in colour pass.
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (!test::isNear(a.at(x, y), b.at(x, y), 40)) return false;
    }
  }
  return true;
}

class PlayScreens : public test::Play {
 protected:
  static bool helpIsOpen() { return OPERATION_HELP::clsOperationHelpTask::s_singleton->active; }

  // Counts from the call, not from the start of the screen. The mode is read on entry, so the
  // screen being timed must still be the current one; a change to any other mode ends the wait.
  int framesUntilItEnds() {
    const int mode = Mmode;
    const int from = frame();
    waitUntil("the screen ends", [mode] { return Mmode != mode; });
    return frame() - from;
  }

  // The fade has to be over as well as the menu up, or the count of lit pixels would be taken from
  // a darkened picture.
  void expectTitleMenu() {
    waitUntil("the title menu", [] { return titleMenuRow() >= 0 && isfadeEnd(); });
    EXPECT_GT(look().litPixels(), 100000);
  }

  // Enters the credits by setting the mode by hand, with a black fade set first, so the tests
  // allow kFadeFrames before the first picture is fully lit.
  void startCredits() {
    test::reachTitleMenu(*this);
    set_fade(kFadeBlack, 1);
    Mmode = game_mode::kCreditsEntry;
    waitForMode(game_mode::kCredits);
  }

  void openHelp() {
    constexpr int kControlsRow = 5;
    test::continueFrom(*this);
    test::reachTown(*this);
    press(pad::kMenu);
    // Steps until the cursor stands on the row instead of counting presses, so the row it starts
    // from does not matter.
    pressUntil(pad::kDown, "the camp's row", [] { return formation::kept.fy == kControlsRow; });
    press(pad::kConfirm);
    ASSERT_TRUE(helpIsOpen());
  }
};

TEST_F(PlayScreens, TheOpeningPlaysOutToTheTitle) {
  constexpr int kMovieFrames = 876;
  start();
  // The key goes down before the movie begins and stays down, so the movie never sees a fresh
  // press. If holding were enough to skip, the length measured below would fall short.
  hold(pad::kConfirm);
  waitForMode(game_mode::kMovie);
  const int began = frame();

  test::Screenshot before;
  // Four pictures 200 frames apart end near frame 800, still inside the 876 frames of the movie.
  for (int shot = 0; shot < 4; ++shot) {
    wait(200);
    const test::Screenshot picture = screenshot("opening" + std::to_string(shot));
    EXPECT_GT(picture.litPixels(), 200000);
    // The OR of the two pixels is zero only if both are zero, so one check covers the left and the
    // right bar.
    EXPECT_EQ(picture.at(58, 136) | picture.at(422, 136), 0u) << "the bars beside it are black";
    EXPECT_NE(picture.pixels, before.pixels);
    before = picture;
  }
  framesUntilItEnds();
  // 876 + 30 gives 906 frames, so anything from 898 to 914 passes.
  EXPECT_NEAR(frame() - began, kMovieFrames + kFadeFrames, kSlack) << "a held key does not skip";
  release(pad::kConfirm);
  expectTitleMenu();

  const std::string lines = log();
  const std::size_t silence = lines.find("No audio device");
  EXPECT_NE(silence, std::string::npos);
  // The first and the last match are the same place only if the message was logged once. Two
  // failed searches would be equal too, which is why the check above comes first.
  EXPECT_EQ(silence, lines.rfind("No audio device"));
}

TEST_F(PlayScreens, OneCaptionAtATimeShowsWhileTheOpeningDissolves) {
  // The second shot begins 3.8 s in and takes 0.9 s to dissolve out of the first.
  constexpr int kDissolveStart = 228;
  // At 60 frames a second 0.9 s is 54 frames, as 3.8 s is 228.
  constexpr int kDissolveFrames = 54;
  constexpr int kStep = 3;
  start();
  waitForMode(game_mode::kMovie);
  // Ten frames early, so that the first picture holds the old caption alone.
  wait(kDissolveStart - 10);
  std::vector<test::Screenshot> pictures;
  // (54 + 20) / 3 is 24, so 25 pictures are taken. The last comes 72 frames after the first, about
  // 8 frames past the end of the dissolve, when only the new caption is left.
  for (int i = 0; i <= (kDissolveFrames + 20) / kStep; ++i) {
    pictures.push_back(look());
    wait(kStep - 1);
  }
  const test::Screenshot& first = pictures.front();
  const test::Screenshot& second = pictures.back();
  first.save("PlayScreens_first_caption");
  pictures[pictures.size() / 2].save("PlayScreens_mid_dissolve");
  second.save("PlayScreens_second_caption");

  // The caption's band, in window pixels, and which of its pixels are letters of one caption only.
  constexpr int kLeft = 130, kRight = 830, kTop = 476, kBottom = 526;
  const auto brightness = [](std::uint32_t colour) {
    return static_cast<int>((colour >> 16 & 0xFF) + (colour >> 8 & 0xFF) + (colour & 0xFF)) / 3;
  };
  enum Letter { kNone, kOld, kNew };
  std::vector<Letter> letters;
  for (int y = kTop; y < kBottom; ++y) {
    for (int x = kLeft; x < kRight; ++x) {
      const int before = brightness(first.pixel(x, y));
      const int after = brightness(second.pixel(x, y));
      // Only pixels that go from clearly bright to clearly dark, or back, belong to a caption. One
      // going from 200 to 40 is kOld; one going from 200 to 180 is bright scenery and stays kNone.
      // The list is filled row by row, the order in which it is read again below.
      letters.push_back(before > 150 && after < 80   ? kOld
                        : after > 150 && before < 80 ? kNew
                                                     : kNone);
    }
  }
  // Enough letters of both kinds must be found before going on, since the measure below divides by
  // their number.
  ASSERT_GT(std::ranges::count(letters, kOld), 500);
  ASSERT_GT(std::ranges::count(letters, kNew), 500);

  /// How much brighter a caption's letters are than the rest of the band.
  const auto shown = [&](const test::Screenshot& picture, Letter which) {
    long sum = 0, count = 0, rest = 0, others = 0;
    std::size_t i = 0;
    for (int y = kTop; y < kBottom; ++y) {
      for (int x = kLeft; x < kRight; ++x, ++i) {
        const int value = brightness(picture.pixel(x, y));
        if (letters[i] == which) {
          sum += value;
          ++count;
        } else if (letters[i] == kNone) {
          rest += value;
          ++others;
        }
      }
    }
    // Taking off the mean of the rest keeps a scene that brightens as a whole from counting as a
    // caption. Letters at 200 over a band at 90 give 110.
    return sum / count - rest / others;
  };
  EXPECT_GT(shown(first, kOld), 60);
  EXPECT_GT(shown(second, kNew), 60);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // The weaker caption has to be nearly invisible. Values of 110 and 5 pass with 5, while 50 and
    // 45 in the same picture fail with 45.
    EXPECT_LT(std::min(shown(pictures[i], kOld), shown(pictures[i], kNew)), 20)
        << "both captions show " << i * kStep << " frames in";
  }
}

TEST_F(PlayScreens, AClickSkipsTheEndingWhichFadesOut) {
  test::reachTitleMenu(*this);
  // The movie is chosen before the entry mode is set, so that the choice is in place when the
  // movie screen starts.
  UI_MOVIE::clsMovieTask::s_singleton->movieNo = 2;
  Mmode = game_mode::kMovieEntry;
  wait(150);
  const std::uint32_t bright = screenshot("ending").at(240, 100);
  clickAt(240, 136);
  // Halfway through the fade the pixel must be darker than before but not yet black, which shows
  // that the picture was kept and not cleared at the click.
  wait(kFadeFrames / 2);
  const std::uint32_t dim = screenshot("ending_skipped").at(240, 100);
  EXPECT_LT(dim, bright);
  EXPECT_NE(dim, 0u) << "the last picture stays under the fade";
  // About 15 frames of the fade have already passed, so fewer than 30 may be left.
  EXPECT_LT(framesUntilItEnds(), kFadeFrames);
  expectTitleMenu();
}

TEST_F(PlayScreens, AMissingMovieWaitsForTheSkip) {
  // Removed before the start, as the opening plays on the way to the title.
  std::filesystem::remove(gameFolder() / "mov01.ogm");
  start();
  waitForMode(game_mode::kMovie);
  wait(100);
  // A file that cannot be opened does not end the screen by itself; the press below does.
  EXPECT_EQ(Mmode, game_mode::kMovie);
  EXPECT_NE(log().find("mov01.ogm, false"), std::string::npos);
  press(pad::kConfirm);
  expectTitleMenu();
}

TEST_F(PlayScreens, TheCreditsShowNinePicturesAndReturnToTheTitle) {
  constexpr int kPictureFrames = 93;  // Held, faded out, and the next faded in.
  startCredits();
  wait(kFadeFrames + 15);
  test::Screenshot before;
  for (int page = 1; page <= 9; ++page) {
    // One frame less than the distance between pictures, which leaves a frame for the screenshot.
    // The first page needs no wait here because the one above already covers its fade.
    if (page > 1) wait(kPictureFrames - 1);
    const test::Screenshot picture = screenshot("credits" + std::to_string(page));
    EXPECT_GT(picture.litPixels(), 200000) << page;
    EXPECT_NE(picture.pixels, before.pixels) << page;
    before = picture;
  }
  // 75 + 30 gives 105 frames, with twice the usual slack because the small errors of nine pictures
  // add up.
  EXPECT_NEAR(framesUntilItEnds(), 75 + kFadeFrames, 2 * kSlack);
  expectTitleMenu();
}

TEST_F(PlayScreens, TheMenuButtonCutsTheCreditsShort) {
  startCredits();
  wait(kFadeFrames + 10);
  press(pad::kMenu);
  // The button leads straight into the fade, so only its 30 frames are left, give or take 8.
  EXPECT_NEAR(framesUntilItEnds(), kFadeFrames, kSlack);
  expectTitleMenu();
}

TEST_F(PlayScreens, TheHelpPagesWrapAndShowTheKeysAsBound) {
  const auto sameRows = [](const test::Screenshot& a, const test::Screenshot& b) {
    return sameIn(a, b, 185, 28, 455, 172);
  };
  openHelp();
  const test::Screenshot town = look();
  screenshotBothSkins("help_town");
  press(pad::kRight);
  EXPECT_FALSE(sameRows(look(), town));
  screenshotBothSkins("help_battle");
  click(mouse_area::kHelpNextPage);
  const test::Screenshot scenes = look();
  screenshotBothSkins("help_scenes");
  // From the third page a step right wraps to the first, and the click on the previous page then
  // wraps back to the third. Keys and mouse take turns so that both ways of paging are covered.
  press(pad::kRight);
  EXPECT_TRUE(sameRows(look(), town));
  click(mouse_area::kHelpPreviousPage);
  EXPECT_TRUE(sameRows(look(), scenes));

  constexpr int kMenuSlot = 0;
  // The key is changed while the page is open, and its box must look different at once. A help
  // screen that read the bindings only on opening would fail here.
  CKeyConfig::s_singleton->setKeyConfig(kMenuSlot, GLFW_KEY_8);
  EXPECT_FALSE(sameIn(screenshot("help_rebound"), scenes, 400, 54, 455, 71));

  press(pad::kCancel);
  EXPECT_FALSE(helpIsOpen());
  EXPECT_EQ(townState.visit.Tmode, town_mode::kCamp);
}

TEST_F(PlayScreens, TheDeveloperOverlayShowsItsPages) {
  test::reachTitleMenu(*this);
  // The overlay's update and drawing stand in for the scene, so the pictures differ only by what
  // the overlay itself shows.
  test::runInPlaceOfScene([] {
    CDeveMgr::s_singleton->run();
    CDeveMgr::s_singleton->disp();
  });
  // Start is held for a frame before the other button goes down, so that the two are seen as a
  // combination.
  const auto withStart = [this](pad::Bits button) {
    hold(pad::kStart);
    wait();
    press(button);
    release(pad::kStart);
    wait(2);
  };
  const auto armAndLetGo = [this] {
    hold(pad::kSelect);
    wait();
    press(pad::kStart);
    release(pad::kSelect);
    wait();
  };
  wait(2);
  const test::Screenshot hidden = look();
  armAndLetGo();
  const test::Screenshot textures = screenshot("developer_textures");
  EXPECT_NE(textures.pixels, hidden.pixels);

  withStart(pad::kDpadDown);
  withStart(pad::kL);
  press(pad::kDpadRight, 3);
  const test::Screenshot sounds = screenshot("developer_sounds_and_heap");
  EXPECT_FALSE(sameIn(sounds, textures, 0, 0, 100, 80));
  EXPECT_FALSE(sameIn(sounds, hidden, 0, 188, 200, 272));

  // The same combination that brought the overlay up puts it away again.
  armAndLetGo();
  EXPECT_TRUE(sameIn(look(), hidden, 0, 0, 480, 180));
}

}  // namespace
