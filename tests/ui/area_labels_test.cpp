// The mouse areas that the screens take from the built data. Screens size the areas of a window by
// one of its lines, so that line has to be the widest: a wider one would reach past the areas, and
// its left end would take no click.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "library/pack/read_queue.h"
#include "platform/file/file_manager.h"
#include "shell/data/databases.h"
#include "shell/game_config.h"
#include "shell/text/text_width.h"
#include "support/data/built_data.h"
#include "support/system/folders.h"
#include "texts/answers.h"
#include "texts/battle_menus.h"
#include "texts/camp.h"
#include "texts/hospital.h"
#include "texts/item_world.h"
#include "texts/music_shop.h"
#include "texts/shop.h"
#include "texts/stage_gate.h"
#include "texts/title.h"

namespace {

/// A line of a window, with what is drawn beside it on its row.
struct Line {
  int text;
  int besides = 0;
};

struct Window {
  const char* name;
  int sizedBy;
  std::vector<Line> lines;
};

/// The sort hint is followed by the icon of its sort key.
constexpr int kSortIcon = 16;

/// The built port tables, read as the game reads them.
class BuiltTables : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::openBuiltData(files_));
    VelFile_Init();
    clsDatabaseManager::s_singleton = &tables;
    CGameConfig::s_singleton = &config;
  }

  void TearDown() override {
    CGameConfig::s_singleton = nullptr;
    clsDatabaseManager::s_singleton = nullptr;
    VelFile_Exit();
  }

  clsDatabaseManager tables;
  CGameConfig config{SettingsRecord{}};

 private:
  std::optional<CFileMgrMlt> files_;
};

using MouseAreaLabels = BuiltTables;

TEST_F(MouseAreaLabels, AreTheWidestLinesOfTheirWindowsInBothSkins) {
  ASSERT_TRUE(tables.strings.SetDataFile(test::readBuiltFile(stcStringListDataBase::kFile)));

  using namespace text;
  std::vector<Window> windows = {
      {"title menu",
       kTitleMenuWidth,
       {{kTitleNewGame}, {kTitleContinue}, {kOptionsWord}, {kTitleCredits}, {kTitleExit}}},
      {"unit menu",
       kWeaponFormCommand,
       {{kAttackCommand},
        {kSpecialCommand},
        {kDefendCommand},
        {kThrowCommand},
        {kLiftCommand},
        {kSendCommand},
        {kEquipCommand}}},
      {"base order menu",
       kStandardOrder,
       {{kOrderByLevel},
        {kOrderByHp},
        {kOrderByAtk},
        {kOrderByInt},
        {kOrderHumansFirst},
        {kOrderMonstersFirst}}},
      {"shop's buying hints", kNeverMindHint, {{kBuyAndEquipHint}, {kBuyHint}}},
      {"shop's selling hints", kNeverMindHint, {{kSellHint}, {kSortHint, kSortIcon}}},
      {"equipment hints",
       kShowWarehouseHint,
       {{kShowBagHint}, {kTakeOffHint}, {kSortHint, kSortIcon}}},
      {"item-world menu", kMoveResidents, {{kEnterItem}, {kCombineResidents}, {kAskKeeper}}},
      {"music menu hints", kMusicSelectHint, {{kBack}}},
      {"owned music hints", kMusicSetHint, {{kMusicPreviewHint}, {kBack}}},
      {"music on sale hints", kMusicListenHint, {{kBuyHint}, {kBack}}},
      {"hospital prizes", kClaimPrizeHint, {{kBack}}},
      {"gate hints", kGateWithTalk, {{kGateEnter}, {kBack}}},
  };
  Window& areas = windows.emplace_back(Window{"gate's areas", kWidestAreaName});
  for (int area = kAreaOutskirts; area <= kAreaDesertersCamp; ++area) areas.lines.push_back({area});
  for (int area = kAreaHighPass; area <= kAreaWickRoad; ++area) areas.lines.push_back({area});
  for (int area = kAreaOtherDusk; area <= kAreaValleysEnd; ++area) areas.lines.push_back({area});

  for (const bool newSkin : {true, false}) {
    config.setNewUI(newSkin);
    for (const auto& [name, sizedBy, lines] : windows) {
      for (const auto& [line, besides] : lines) {
        EXPECT_LE(widthOf(line) + besides, widthOf(sizedBy))
            << name << ": text " << line << " is wider than text " << sizedBy
            << (newSkin ? " in the new skin" : " in the classic skin");
      }
    }
  }
}

// A record that a screen names but the table lacks leaves a dead area.
using MouseAreaRecords = BuiltTables;

TEST_F(MouseAreaRecords, AreThereForEveryAreaThatTheScreensTakeFromTheTable) {
  ASSERT_TRUE(tables.mouseAreas.SetDataFile(test::readBuiltFile(stcScreenPosDataBase::kFile)));
  constexpr std::pair<int, int> kRanges[] = {{56, 64},   {115, 121}, {132, 143}, {148, 150},
                                             {171, 180}, {187, 202}, {207, 217}, {237, 259},
                                             {260, 282}, {285, 304}, {305, 327}, {448, 450},
                                             {459, 462}, {465, 465}, {548, 557}};
  for (const auto& [first, last] : kRanges) {
    for (int record = first; record <= last; ++record) {
      const stcScreenPosDataBase* row = tables.mouseAreas.find(record);
      ASSERT_NE(row, nullptr) << record;
      EXPECT_GT(row->width, 0) << record;
      EXPECT_GT(row->height, 0) << record;
      EXPECT_LE(row->x + row->width, 480) << record;
      EXPECT_LE(row->y + row->height, 272) << record;
    }
  }
}

}  // namespace
