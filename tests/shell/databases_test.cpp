/*
 * Checks the text tables and the queue that loads them, feeding them hand-made bytes. Tables are
 * bound to a buffer in memory, damaged ones must leave nothing behind, and a game without its
 * texts must end. The loading test runs the file manager before the load manager in each frame and
 * swaps in its own queue through a global pointer. The queue test drives the jobs directly.
 */
#include "shell/data/databases.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "shell/data/load_manager.h"
#include "shell/game_window.h"
#include "shell/text/program_text.h"
#include "support/system/file_system.h"
#include "support/system/log_capture.h"

namespace {

// Lowest byte first: 256 becomes 0, 1, 0, 0.
std::string littleEndianCount(int count) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(count >> (8 * i));
  return bytes;
}

// clang-format off
constexpr std::uint8_t kStrings[] = {
    3, 0, 0, 0,
    0xFB, 0xFF, 0xFF, 0xFF,  24, 0, 0, 0,
    3, 0, 0, 0,              27, 0, 0, 0,
    9, 0, 0, 0,              99, 0, 0, 0,
    'n', 'o', 0, 'y', 'e', 's'};
// clang-format on

TEST(PortTable, FindsRowsBySignedIdAndKeepsTextsInsideTheFile) {
  // Rows pair an id with an offset counted from behind the four bytes of the count: 24 leads to
  // byte 28, where "no" begins. The offset 99 lies outside the file and gives an empty text,
  // unlike an unknown id, which gives null.
  clsDatabaseManager tables;
  ASSERT_TRUE(tables.strings.SetDataFile(kStrings));
  EXPECT_STREQ(tables.getString(-5), "no");
  EXPECT_STREQ(tables.getString(3), "yes");
  EXPECT_STREQ(tables.getString(9), "");
  EXPECT_EQ(tables.getString(10), nullptr);

  // Twenty bytes cut the rows short. The refusal also drops the table that was bound before.
  EXPECT_FALSE(tables.strings.SetDataFile(ByteSpan(kStrings).first(20)));
  EXPECT_EQ(tables.getString(3), nullptr);
}

TEST(PortTables, WithoutTheTextsTheGameEndsAsWithoutItsData) {
  const std::string whole(reinterpret_cast<const char*>(kStrings), sizeof kStrings);
  const std::tuple<const char*, std::optional<std::string>, bool> cases[] = {
      {"whole", whole, false},
      {"damaged", std::string(64, '\0'), true},
      {"missing", std::nullopt, true},
  };
  for (const auto& [name, file, ends] : cases) {
    test::FileSystem files;
    if (file) files.write(stcStringListDataBase::kFile, *file);
    files.start(false);
    clsLoadManager loads;
    loads.Initialize();
    clsLoadManager::s_singleton = &loads;
    clsDatabaseManager tables;
    gameAborted = false;
    const std::string log = test::loggedBy([&] {
      tables.load();
      for (int frame = 0; frame < 20; ++frame) {
        g_pFileMgr->run(false);
        loads.Update();
      }
    });
    // The pointer leads to a local of this round and must not outlive it.
    clsLoadManager::s_singleton = nullptr;
    EXPECT_EQ(gameAborted, ends) << name;
    EXPECT_EQ(log.find("Without the texts of StringListDataBase.dat the game cannot go on") !=
                  std::string::npos,
              ends)
        << name << ": " << log;
  }
  gameAborted = false;
}

TEST(ProgramText, TheBootListStopsAtTheEndOfItsFile) {
  const char file[] = {127, 127, 0, 0, 0, 0, 0, 0, 'A', 'B', 0, 7, 'C', 0, 7, 'c', 'u', 't'};
  InProgramTxtDB_set(file, sizeof(file));
  // The count claims 32639 texts, but the file holds two whole ones; the last has no closing zero
  // and is left out.
  ASSERT_EQ(InProgramText_Num, 2);
  EXPECT_STREQ(InProgramText_List[0], "AB");
  EXPECT_STREQ(InProgramText_List[1], "C");

  // A count beyond the list binds only as many texts as the list holds.
  std::string many = littleEndianCount(kMaxListedTexts + 100) + std::string(4, '\0');
  // The length is given because the text would otherwise end at its first zero.
  for (int i = 0; i < kMaxListedTexts + 100; ++i) many += std::string("t\0\0", 3);
  InProgramTxtDB_set(many.data(), many.size());
  EXPECT_EQ(InProgramText_Num, kMaxListedTexts);
  EXPECT_STREQ(InProgramText_List[kMaxListedTexts - 1], "t");
}

TEST(LoadQueue, AWaitingJobHoldsBackOthersAndFiveFinishInAFrame) {
  clsLoadManager loads;
  loads.Initialize();
  bool released = false;
  std::string order;
  const auto add = [&](eLOAD_PRIORITY priority, char name) {
    return loads.enqueue<clsLoadQueue_Callback>(priority, [&, name] {
      if (released) order += name;
      return released;
    });
  };
  for (const char name : {'b', 'c', 'd', 'e', 'f'}) add(kLoadNormal, name);
  const int urgent = add(kLoadUrgent, 'a');
  const int unwanted = add(kLoadNormal, 'x');

  // The urgent job is begun here and keeps waiting, so it can no longer be cancelled, while the
  // others are still in the queue.
  loads.Update();
  EXPECT_EQ(loads.LoadCancel(urgent), clsLoadManager::kInProgress);
  EXPECT_EQ(loads.LoadCancel(unwanted), clsLoadManager::kCancelled);
  EXPECT_EQ(loads.LoadCancel(unwanted), clsLoadManager::kNotQueued);

  released = true;
  loads.Update();
  // The urgent job goes first though it was added after five others. With b to e that makes five,
  // so f is left for WaitLoad, and the cancelled x does not run.
  EXPECT_EQ(order, "abcde");
  loads.WaitLoad();
  EXPECT_EQ(order, "abcdef");
}

}  // namespace
