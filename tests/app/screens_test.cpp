/*
 * Checks the table of screens and the dispatcher that acts on it. The Screens tests walk
 * host::screens() to see that its modes do not clash, that entrances lead to a screen that exists,
 * and that each is entered in the expected way. The ModeDispatch tests run enterScreen on a made
 * screen whose steps log themselves, and runGameMode on modes that should do nothing or settle on
 * the blank screen. Those tests share the globals Mmode, steps and prepared, so each case sets
 * what it reads before it runs.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/mode_dispatch.h"
#include "shell/game_mode.h"
#include "shell/host.h"
#include "shell/screens.h"

namespace {

TEST(Screens, EachModeBelongsToOneScreenAndEveryEntranceLeadsToOne) {
  std::map<int, std::string> owner;
  const auto claim = [&](int mode, const char* screen) {
    // emplace leaves the first owner in place when the mode is already claimed, so the message can
    // name both screens. Running modes and entrance modes go into the same map, because one value
    // of Mmode must not mean two things.
    const auto [held, fresh] = owner.emplace(mode, screen);
    EXPECT_TRUE(fresh) << "mode " << mode << " of " << screen << " is also " << held->second;
  };
  for (const Screen& screen : host::screens()) {
    claim(screen.running, screen.name);
    bool ended = false;
    for (const Entrance& entrance : screen.entrances) {
      // Mode 0 marks an unused entry and so the end of the list. The loop goes on past it to catch
      // a real entrance placed behind the end.
      if (entrance.mode == 0) {
        ended = true;
        continue;
      }
      EXPECT_FALSE(ended) << screen.name << ": an entrance after the end of the list";
      claim(entrance.mode, screen.name);
      // This holds in both directions: an entrance that waits has a prepare step, and one that has
      // a prepare step waits.
      EXPECT_EQ(entrance.entering == Entering::kWhenPrepared, entrance.prepare != nullptr)
          << "mode " << entrance.mode;
      if (entrance.prepare) {
        EXPECT_EQ(entrance.enter, nullptr) << "mode " << entrance.mode;
      }
    }
  }
  // Checks where the entrances lead. Those marked kRunningMode name no mode of their own to look
  // up, and any other next mode has to be one in which some screen runs.
  for (const Screen& screen : host::screens()) {
    for (const Entrance& entrance : screen.entrances) {
      if (entrance.mode == 0 || entrance.next == kRunningMode) continue;
      EXPECT_NE(screenRunningIn(entrance.next), nullptr) << "mode " << entrance.mode;
    }
  }
}

TEST(Screens, OnlyTheFacilitiesOfTheTownOpenOverIt) {
  const std::set<int> facilities = {30, 40, 50, 60, 70, 80, 90, 130, 140, 150};
  // Sweeping the whole range catches a mode that opens over the town by mistake as well as a
  // facility that does not: 30 must answer true and 31 false.
  for (int mode = 0; mode <= 4000; ++mode) {
    EXPECT_EQ(opensOverTown(mode), facilities.contains(mode)) << "mode " << mode;
  }
}

TEST(Screens, EachEntranceEntersAsItsScreenNeeds) {
  using namespace game_mode;
  using enum Entering;
  // The battle runs its first frame at once and writes its mode last; the town runs its first
  // frame after its mode; the assembly's meeting writes its mode before its entry step; the office
  // of awards and the class change wait for their lists to load.
  const std::map<int, Entering> expected = {
      {kBattleEntry, kEnterRunThenMode},
      {kBattleEntry2, kEnterRunThenMode},
      {kBattleEntry3, kEnterRunThenMode},
      {kBattleInPlaceEntry, kEnterRunThenMode},
      {kTownEntry, kEnterModeThenRun},
      {kTownReturn, kEnterModeThenRun},
      {kTownScriptEntry, kEnterThenMode},
      {kStageGateEntry, kEnterThenMode},
      {kStageListEntry, kEnterThenMode},
      {kCampEntry, kEnterThenMode},
      {kAssemblyEntry, kEnterThenMode},
      {kAssemblyMeetingEntry, kModeThenEnter},
      {kAssemblyChamberEntry, kEnterThenMode},
      {kItemWorldGateEntry, kEnterThenMode},
      {kShopEntry, kEnterThenMode},
      {kHospitalEntry, kEnterThenMode},
      {kJudgmentOfficeEntry, kWhenPrepared},
      {kTitleEntry, kEnterThenMode},
      {kSaveScreenEntry, kEnterThenMode},
      {kMusicShopEntry, kEnterThenMode},
      {kClassChangeEntry, kWhenPrepared},
      {kPaintShopEntry, kEnterThenMode},
      {kCharacterViewerEntry, kEnterThenMode},
      {kBlankEntry, kEnterThenMode},
      {kMovieEntry, kEnterThenMode},
      {kBootLoadingEntry, kEnterThenMode},
      {kCreditsEntry, kEnterThenMode},
  };
  // Collects the modes met in the table, so that the loop at the end can find expected entrances
  // that no screen has. The two loops together make the list above and the table match exactly,
  // and a new entrance fails here until it is added.
  std::set<int> seen;
  for (const Screen& screen : host::screens()) {
    for (const Entrance& entrance : screen.entrances) {
      if (entrance.mode == 0) continue;
      seen.insert(entrance.mode);
      const auto want = expected.find(entrance.mode);
      if (want == expected.end()) {
        ADD_FAILURE() << screen.name << ": mode " << entrance.mode << " is missing from this test";
        // Without an expected value there is nothing to compare, and reading through want would go
        // past the end of the map.
        continue;
      }
      EXPECT_EQ(entrance.entering, want->second) << screen.name << ": mode " << entrance.mode;
    }
  }
  for (const auto& [mode, entering] : expected) {
    EXPECT_TRUE(seen.contains(mode)) << "mode " << mode << " enters no screen";
  }
}

// The steps of the made screen below write kWritten, to show whose write wins.
constexpr int kEntry = 7000;
// The three modes differ so that the final Mmode tells who wrote last: 7000 means nobody, 7001 the
// dispatcher and 7002 one of the steps.
constexpr int kRunning = 7001;
constexpr int kWritten = 7002;
// The steps are plain functions without captures, so they report through these globals: each adds
// its letter to the log, and prepare answers with whatever the case has put in prepared.
std::string steps;
int prepared;

void enterAndWrite() {
  steps += 'e';
  Mmode = kWritten;
}
void runAndWrite() {
  steps += 'r';
  Mmode = kWritten;
}
int prepare() {
  steps += 'p';
  return prepared;
}

// The log shows which steps ran and in what order, the mode whose write came last. With
// kEnterThenMode the step writes 7002 and the dispatcher then 7001, so 7001 stays; with
// kModeThenEnter the order is reversed and 7002 stays. A log of "e" also shows that the screen's
// run step waits for a later frame.
TEST(ModeDispatch, EachWayOfEnteringRunsItsStepsAndLetsTheRightWriteWin) {
  struct Case {
    Entering entering;
    int prepareAnswers;
    const char* steps;
    int mode;
  };
  for (const Case& c : {
           Case{Entering::kEnterThenMode, 0, "e", kRunning},
           Case{Entering::kEnterModeThenRun, 0, "er", kWritten},
           Case{Entering::kEnterRunThenMode, 0, "er", kRunning},
           Case{Entering::kModeThenEnter, 0, "e", kWritten},
           Case{Entering::kWhenPrepared, kStillPreparing, "p", kEntry},
           Case{Entering::kWhenPrepared, 0, "p", kRunning},
       }) {
    // A waiting entrance gets only prepare and the others only enter, the same split that the real
    // table is held to. While prepare answers kStillPreparing the mode stays at the entry, so that
    // the next frame asks again; on 0 it moves to the running mode.
    const bool byPrepare = c.entering == Entering::kWhenPrepared;
    const Screen screen{.name = "made", .running = kRunning, .run = runAndWrite};
    const Entrance entrance{.mode = kEntry,
                            .entering = c.entering,
                            .enter = byPrepare ? nullptr : enterAndWrite,
                            .prepare = byPrepare ? prepare : nullptr};
    // Clears what the case before has left, as the log and the mode are global.
    steps.clear();
    prepared = c.prepareAnswers;
    Mmode = kEntry;
    enterScreen(screen, entrance);
    EXPECT_EQ(steps, c.steps) << static_cast<int>(c.entering);
    EXPECT_EQ(Mmode, c.mode) << static_cast<int>(c.entering);
  }
}

TEST(ModeDispatch, AModeWithoutAStepRunsNothingAndTheBlankScreenStays) {
  // Each pair is the mode before one frame and the mode after it. Only the blank screen's entry
  // moves on, to kBlank; the blank and idle modes and the unclaimed 12345 have to come out
  // unchanged.
  for (const auto& [before, after] :
       {std::pair{game_mode::kBlankEntry, game_mode::kBlank},
        std::pair{game_mode::kBlank, game_mode::kBlank},
        std::pair{game_mode::kIdle, game_mode::kIdle}, std::pair{12'345, 12'345}}) {
    Mmode = before;
    runGameMode();
    EXPECT_EQ(Mmode, after) << before;
  }
}

}  // namespace
