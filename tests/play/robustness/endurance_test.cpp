// Tries to break the game. These are the short forms; scripts/soak runs them at length.
#include <GL/glew.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <tuple>

#include "app/startup.h"
#include "engine/graphics/device.h"
#include "game/assembly/assembly.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/stage/entry.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/job_pool.h"
#include "game/rules/unit/stats.h"
#include "game/script/events.h"
#include "game/script/script.h"
#include "game/town/title.h"
#include "game/town/town.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "platform/input/pad_manager.h"
#include "platform/memory/program_heap.h"
#include "platform/store/cloud_storage.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "shell/game_config.h"
#include "shell/game_mode.h"
#include "shell/input/pad.h"
#include "support/data/item_guide.h"
#include "support/play/assembly_steps.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"

namespace {

using NSavedata::CSavedataMenu;

using test::item_guide::kMetWick;
using test::item_guide::kWick;
constexpr int kStoryStages[] = {101, 102, 103, 104, 201, 202, 203, 204};

// An unset variable gives `usual`. One that is set goes through atoi, so text that does not begin
// with a number counts as 0, not as `usual`.
int setting(const char* variable, int usual) {
  const char* text = std::getenv(variable);
  return text ? std::atoi(text) : usual;
}

/// Every stage and counter is open, and the party can afford and survive them.
void openEverything(int level) {
  test::openStoryStages();
  f_on(kMetWick);
  f_on(flag::kLessonsSkipped);
  comd.money = 1'000'000;
  for (STATUS& member : activeUnits()) {
    raiseToLevel(&member, level);
    member.mana = 50'000;
    // The stats are worked out after the level has changed, and hp and sp are filled from them
    // last, so that each member starts at the full values of the new level.
    makestatus(&member, 0, 0);
    member.hp = member.stats[kStatHp];
    member.sp = member.stats[kStatSp];
  }
  MakeItem(&comd.bag[0], item::kStarterSword, kExactRarity + 100, 0);
  // The item went straight into the first place of the bag, so an empty bag must now count one. A
  // bag that already held more keeps its count.
  comd.bagCount = std::max<int>(comd.bagCount, 1);
}

void enterFirstItem(test::Play& play) {
  test::talkTo(play, kWick);
  play.pressUntil(pad::kConfirm, "the first floor", [] { return Mmode == game_mode::kBattle; });
}

/// Presses, points and scrolls at random.
class PlayMonkey : public test::Play {
 protected:
  /// Until its frames are used up, or it has found the way out of the game.
  void letLoose() {
    // The budget runs from the current frame, so the way to the starting place costs nothing. It
    // is checked only between actions, and the last action may run a little past it.
    const int lastFrame = frame() + setting("MONKEY_FRAMES", 3000);
    auto state = whereabouts();
    int lastChange = frame();
    while (frame() < lastFrame && CSteamLib::s_singleton->isMainLoop()) {
      doSomething();
      // The exchange stores the new state and hands back the old one for the comparison. No frame
      // passes between the two calls of whereabouts, so both see the same values.
      if (std::exchange(state, whereabouts()) != whereabouts()) lastChange = frame();
      // The usual budget of 3000 frames ends before this limit, so it matters only in runs with a
      // much larger MONKEY_FRAMES.
      if (frame() - lastChange > kLongestStay) giveUp("no input leads out of this state");
    }
    std::printf("%d frames\n", frame());
  }

  // Gives 0 to count - 1, so count must not be 0. Every random choice of a test draws from the
  // same dice, and one draw more or less changes all that follow.
  int pick(int count) { return static_cast<int>(dice_() % count); }

 private:
  static constexpr int kLongestStay = 20'000;  ///< Frames.

  static std::tuple<int, int, int, int, bool, float, float> whereabouts() {
    return {
        Mmode,           townState.visit.Tmode,  battleMode.Amode,      assemblyState.visit.CMmode,
        script.talkOpen, sceneObjects.Bcp.pos.x, sceneObjects.Bcp.pos.z};
  }

  void doSomething() {
    // Confirming is what leads deeper, so it is the most likely.
    static constexpr pad::Bits kButtons[] = {
        pad::kConfirm, pad::kConfirm, pad::kConfirm, pad::kConfirm, pad::kConfirm,
        pad::kConfirm, pad::kCancel,  pad::kCancel,  pad::kUp,      pad::kDown,
        pad::kDown,    pad::kLeft,    pad::kRight,   pad::kMenu,    pad::kSquare,
        pad::kL,       pad::kR,       pad::kExtra,   pad::kSelect,  pad::kStart};
    // A repeated entry is a weight: confirm fills 6 of the 20 places and comes up in 30% of draws,
    // cancel and down in 10% each, the others in 5%.
    const auto anyButton = [&] { return kButtons[pick(std::size(kButtons))]; };
    const auto x = static_cast<float>(pick(kScreenWidth));
    const auto y = static_cast<float>(pick(kScreenHeight));

    // The limits below add up: 68% single presses, 8% held pairs, 4% shortcuts, 10% left clicks,
    // 2% other clicks, 3% wheel turns and 5% waiting. A roll of 77, for example, is a shortcut.
    const int roll = pick(100);
    if (roll < 68) {
      press(anyButton());
    } else if (roll < 76) {
      // Both draws may give the same button, which is then held alone for 1 to 20 frames. The
      // release names the same bits, so nothing stays down for the next action.
      const pad::Bits buttons = anyButton() | anyButton();
      hold(buttons);
      wait(1 + pick(20));
      release(buttons);
    } else if (roll < 80) {
      press(pad::shortcut(pick(10)));
    } else if (roll < 90) {
      clickAt(x, y);
    } else if (roll < 92) {
      clickAt(x, y, pick(2) ? MouseButton::kRight : MouseButton::kMiddle);
    } else if (roll < 95) {
      input.turnWheel(pick(2) ? 1 : -1);
      pointAt(x, y);
    } else {
      wait(pick(30));
    }
  }

  // Each test gets a fixture of its own, so its dice start from the seed again, whichever tests
  // ran before it.
  std::mt19937 dice_{static_cast<unsigned>(setting("MONKEY_SEED", 1))};
};

TEST_F(PlayMonkey, OnTheTitle) {
  test::reachTitleMenu(*this);
  test::writeCampaign(0);
  letLoose();
}

TEST_F(PlayMonkey, InTown) {
  test::continueFrom(*this, [] { openEverything(10); });
  test::reachTown(*this);
  letLoose();
}

TEST_F(PlayMonkey, AtACounter) {
  constexpr int kFirstKeeper = 2900;
  test::continueFrom(*this, [] { openEverything(10); });
  test::reachTown(*this);
  std::vector<WorldPos> residents;
  for (const CHARACTER& unit : Bchr) {
    // Whether the unit is active is asked first, so the status of an inactive one is never
    // followed. Residents with a class from kFirstKeeper up count as keepers.
    if (unit.active && unit.status->classId >= kFirstKeeper) residents.push_back(unit.pos);
  }
  ASSERT_FALSE(residents.empty());
  const WorldPos counter = residents[pick(static_cast<int>(residents.size()))];
  // The leader is put 8 units in front of the keeper along z, and the confirm that follows speaks
  // to the keeper before the random input starts.
  sceneObjects.Bcp.moveto(counter.x, counter.y, counter.z - 8, 0);
  wait(2);
  press(pad::kConfirm, 10);
  letLoose();
}

TEST_F(PlayMonkey, InBattle) {
  test::continueFrom(*this, [&] { openEverything(5 + pick(30)); });
  test::enterStage(*this, kStoryStages[pick(std::size(kStoryStages))]);
  letLoose();
}

TEST_F(PlayMonkey, InAnItem) {
  test::continueFrom(*this, [] { openEverything(30); });
  enterFirstItem(*this);
  letLoose();
}

TEST_F(PlayMonkey, InTheAssembly) {
  test::enterAssembly(*this, [] { openEverything(30); });
  letLoose();
}

/// What the game holds on to.
struct Holdings {
  std::uint32_t heapBytes = 0;
  // The default initializers take their readings when a Holdings is made, and the constructor adds
  // the heap and the textures. Declaring a variable is thus the measurement itself.
  int jobs = get_active_works();
  int textures = 0;
  std::ptrdiff_t threads = entriesOf("/proc/self/task");
  // Listing this folder opens a descriptor, which is counted too. Both readings include it, so it
  // cancels out in the comparison.
  std::ptrdiff_t files = entriesOf("/proc/self/fd");

  Holdings() {
    std::uint32_t unused = 0, largeFree = 0, smallUsed = 0;
    GmemHeap1_checkEmptySize(nullptr, nullptr, nullptr, nullptr, &largeFree, nullptr);
    GmemHeap_smallHeapSizes(&unused, &smallUsed, &unused);
    // What is used of the large heap is its span less its free part. With a span of 64 MB, 20 MB
    // free and 3 MB in small blocks, the sum is 47 MB.
    heapBytes = GmemHeap_largeHeapSpan() - largeFree + smallUsed;
    // OpenGL cannot list its textures, so each name up to 65535 is asked about. This needs the
    // game's context to be current on this thread.
    for (GLuint name = 1; name < 0x10000; ++name) textures += glIsTexture(name);
  }

  static std::ptrdiff_t entriesOf(const char* folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
  }
};

class PlayEvening : public test::Play {
 protected:
  // No two rounds show quite the same units and effects.
  static constexpr std::uint32_t kHeapSlack = 4 << 20;
  static constexpr int kTextureSlack = 40;

  /// The first rounds fill the caches; after them nothing may pile up.
  void repeat(const std::function<void()>& round) {
    for (int i = 0; i < 2; ++i) round();
    const Holdings before;
    for (int i = 0; i < setting("EVENING_ROUNDS", 2); ++i) round();
    const Holdings after;
    std::printf("heap %u -> %u, textures %d -> %d\n", before.heapBytes, after.heapBytes,
                before.textures, after.textures);
    // The slack is for all rounds together, not for each. Two rounds that each leave 2 MB pass,
    // while ten such rounds leave 20 MB and fail, so more EVENING_ROUNDS find smaller leaks.
    EXPECT_LE(after.heapBytes, before.heapBytes + kHeapSlack);
    EXPECT_LE(after.textures, before.textures + kTextureSlack);
    EXPECT_EQ(after.jobs, before.jobs);
    EXPECT_EQ(after.threads, before.threads);
    EXPECT_EQ(after.files, before.files);
  }

  test::TestPlayer player{*this};
};

TEST_F(PlayEvening, TripsToBattleLeaveNothingBehind) {
  test::continueFrom(*this, [] { openEverything(80); });
  test::enterStage(*this, kStoryStages[0]);
  // A trip starts and ends on the same stage with the player in control, since the next one begins
  // where it stopped.
  const auto trip = [&] {
    ASSERT_TRUE(player.fight());
    player.collectSpoils();
    pressUntil(pad::kConfirm, "the battle is left", [] { return Mmode != game_mode::kBattle; });
    test::enterStage(*this, kStoryStages[0]);
    player.awaitControl();
  };
  repeat(trip);
}

TEST_F(PlayEvening, FloorsLeaveNothingBehind) {
  test::continueFrom(*this, [] { openEverything(80); });
  enterFirstItem(*this);
  const auto descend = [&] {
    player.awaitControl();
    Battle_Destroy();
    // The floor is set back each time, so every round makes the same descent instead of going
    // deeper.
    comd.floor = 1;
    ev_call(event::kNextFloor, nullptr);
    // The mode is still battle when the event is called. Waiting for idle first keeps the next
    // wait from being met by the floor that is being left.
    waitForMode(game_mode::kIdle);
    waitForMode(game_mode::kBattle);
    player.awaitControl();
  };
  repeat(descend);
}

/// A pad that comes and goes while the leader walks with it.
class PlayUnplugged : public test::Play {
 protected:
  // Buttons of an Xbox-style pad.
  static constexpr int kMenuButton = 3;
  static constexpr int kDpadButtons[] = {11, 12, 13, 14};

  // Measures the straight distance on the ground between the first and the last position, without
  // height; a walk there and back would give about 0.
  float leaderStrideOver(int frames) {
    const WorldPos before = sceneObjects.Bcp.pos;
    wait(frames);
    return std::hypot(sceneObjects.Bcp.pos.x - before.x, sceneObjects.Bcp.pos.z - before.z);
  }
};

TEST_F(PlayUnplugged, LetsGoOfThePadsButtonsAndTakesThemAgainWhenItIsBack) {
  test::continueFrom(*this);
  test::reachTown(*this);
  int heldButton = -1;
  // A wall may block some directions, so each is tried until the leader moves more than 1 unit in
  // 10 frames. The button that worked stays down for the steps below.
  for (const int button : kDpadButtons) {
    input.joysticks[0].buttons[button] = 1;
    if (leaderStrideOver(10) > 1) {
      heldButton = button;
      break;
    }
    input.joysticks[0].buttons[button] = 0;
  }
  ASSERT_GE(heldButton, 0) << "the leader walks by the pad";
  ASSERT_TRUE(PAD::isConnectGamePad());

  // The pad vanishes with its button still down and no release is ever reported, so the game has
  // to drop the button by itself.
  input.joysticks.clear();
  wait(2);
  EXPECT_EQ(CPadMgr::s_singleton->pad.now, 0U);
  EXPECT_FALSE(PAD::isConnectGamePad());
  EXPECT_LT(leaderStrideOver(30), 0.1f);
  EXPECT_EQ(Mmode, game_mode::kTown);

  // A driver may give it another number when it is back. The button is still held.
  input.joysticks[2].buttons[heldButton] = 1;
  EXPECT_GT(leaderStrideOver(10), 1);
  EXPECT_TRUE(PAD::isConnectGamePad());
  input.joysticks[2].buttons[heldButton] = 0;
  wait(10);
  input.joysticks[2].buttons[kMenuButton] = 1;
  waitUntil(
      "the camp menu", [] { return townState.visit.Tmode == town_mode::kCamp; }, 30);
}

class PlayKilled : public test::Play {
 protected:
  /// Kills a process that writes into `folder` again and again at a random moment, and checks what
  /// it left. A write clears the temporary files that the killed left of its own file only, so
  /// `names` writes, enough to write each file once, clear them all.
  void killWhileWriting(const std::filesystem::path& folder, const std::function<bool()>& write,
                        const std::function<void()>& check, int names = 1) {
    std::mt19937 dice;
    for (int round = 0; round < setting("KILL_ROUNDS", 20); ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      // The pipe carries no bytes. Its end of file alone tells the parent that the first write is
      // done.
      int started[2];
      ASSERT_EQ(pipe(started), 0);
      const auto forkTime = std::chrono::steady_clock::now();
      const pid_t writer = fork();
      // The child works on its own copy of memory. Whatever `write` changes there is lost to the
      // parent, which learns of it only through the files.
      if (writer == 0) {
        // Closing the pipe says that one write is whole. The kill meets one of the next.
        write();
        close(started[1]);
        while (write()) continue;
        // Reached only when a write fails. It skips the exit handlers and the flushing of buffers,
        // which belong to the parent.
        _exit(1);
      }
      // The end of file comes only when every copy of the writing end is closed, so the parent
      // must give up its own before it reads, or it would wait forever.
      close(started[1]);
      char nothing;
      ASSERT_EQ(read(started[0], &nothing, 1), 0);
      close(started[0]);
      // The time since the fork is about that of one write, and 0 to 99% of it is waited. After 8
      // ms, a draw of 25 gives a wait of 2 ms.
      std::this_thread::sleep_for((std::chrono::steady_clock::now() - forkTime) * (dice() % 100) /
                                  100);
      kill(writer, SIGKILL);
      // Reaps the writer and makes sure that it is gone before its files are looked at.
      waitpid(writer, nullptr, 0);
      // A fatal assertion inside `check` leaves only that function; this wrapper ends the rounds
      // as well.
      ASSERT_NO_FATAL_FAILURE(check());
    }
    std::printf("%d temporary files left by the killed\n", temporariesIn(folder));
    for (int i = 0; i < names; ++i) ASSERT_TRUE(write());
    EXPECT_EQ(temporariesIn(folder), 0);
  }

  static int temporariesIn(const std::filesystem::path& folder) {
    return static_cast<int>(
        std::ranges::count_if(std::filesystem::directory_iterator(folder), [](const auto& entry) {
          const std::string name = entry.path().filename();
          return name.starts_with('.') && name.ends_with(".tmp");
        }));
  }
};

TEST_F(PlayKilled, WhileSavingLeavesEverySaveTheOldOrTheNew) {
  // The writer raises the money of one slot after the other, and between them makes a new save
  // and deletes it again.
  constexpr int kSlots = 4;
  test::reachTitleMenu(*this);
  // The money last found on disk in each slot, as the parent knows it. No later check may find
  // less.
  std::int64_t known[kSlots] = {};
  for (int slot = 0; slot < kSlots; ++slot) test::writeCampaign(slot, [] { comd.money = 0; });
  const auto saved = std::make_unique<Campaign>();
  ASSERT_TRUE(CSavedataMenu::load(saved.get(), sizeof *saved, NSavedata::SlotName(0)));
  int turn = 0;
  int checked = 0;
  killWhileWriting(
      savesFolder(),
      [&] {
        // Turns 0 to 3 write the slots and turn 4 makes and deletes the new save; turn 7 is slot 2
        // again. Five writes in a row therefore touch every file once.
        const int slot = turn++ % (kSlots + 1);
        if (slot == kSlots) {
          const int made = CSavedataMenu::saveNew(saved.get(), sizeof *saved, kSlots);
          return made >= 0 && CSavedataMenu::del(NSavedata::SlotName(made));
        }
        saved->money = ++known[slot];
        return CSavedataMenu::save(saved.get(), sizeof *saved, NSavedata::SlotName(slot));
      },
      [&] {
        // As at the next start, which lists the files anew.
        STEAM::CSteamRemoteStorage::s_singleton->Refresh();
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(savesFolder())) {
          if (!entry.path().filename().string().starts_with('.')) {
            names.push_back(entry.path().filename());
          }
        }
        std::ranges::sort(names);
        ASSERT_GE(names.size(), kSlots);
        for (const std::string& name : names) {
          const auto held = std::make_unique<Campaign>();
          ASSERT_TRUE(CSavedataMenu::load(held.get(), sizeof *held, name.c_str())) << name;
          ++checked;
          // The slot number is read from the three characters after the first four of the name.
          const int slot = std::stoi(name.substr(4, 3));
          if (slot >= kSlots) {
            // The new save that the kill kept from being deleted.
            ASSERT_TRUE(CSavedataMenu::del(name.c_str()));
            continue;
          }
          ASSERT_EQ(name, static_cast<const char*>(NSavedata::SlotName(slot)));
          // The killed writer may have saved this slot several times or not at all. If 5 was
          // known, then 5 is the old save and 6 or more a newer one, but 4 would be a lost save.
          ASSERT_GE(held->money, known[slot]) << name;
          known[slot] = held->money;
        }
        // The writer's own count died with it. Moving on here makes the next writer start at
        // another slot, so that the kills are spread over all the files.
        ++turn;
      },
      kSlots + 1);
  std::printf("%d saves checked\n", checked);
}

TEST_F(PlayKilled, WhileWritingTheSettingsLeavesTheOldOrTheNew) {
  test::reachTitleMenu(*this);
  CGameConfig& config = gameConfig();
  // Every write turns the setting over, so the old and the new differ.
  killWhileWriting(
      gameFolder(),
      [&] {
        // In the writer this changes only its copy of the settings; the parent's follow when
        // `check` loads the file.
        config.setVSync(!config.isVSync());
        return config.save();
      },
      [&] {
        // A missing file would be made anew with the defaults, and a damaged one refused.
        ASSERT_TRUE(std::filesystem::exists(gameFolder() / "game.cfg"));
        ASSERT_TRUE(config.load());
      });
}

}  // namespace
