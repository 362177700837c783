#include <cstring>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/tables.h"
#include "game/town/campaign_start.h"
#include "game/town/save_screen.h"
#include "game/town/title.h"
#include "platform/store/cloud_storage.h"
#include "records/ids/flags.h"
#include "records/ids/mouse_areas.h"
#include "shell/game_mode.h"
#include "support/play/play_steps.h"
#include "support/system/full_disk.h"

namespace {

using Menu = NSavedata::CSavedataMenu;
using NSavedata::SlotName;

class PlaySaves : public test::Play {
 protected:
  static Menu& menu() { return NSavedata::saveMenu(); }
  static auto& cloud() { return *STEAM::CSteamRemoteStorage::s_singleton; }

  void SetUp() override {
    test::reachTitleMenu(*this);
    test::makeNewCampaign();
    *record = comd;
  }

  /// Runs the menu on `record` the way its owners do.
  void open(Menu::EMode mode) {
    menu().init(record.get(), sizeof *record, mode);
    test::runInPlaceOfScene([] {
      menu().run();
      if (menu().subState != Menu::kClosed) menu().draw();
    });
    test::waitForSaveMenu(*this, mode == Menu::kSaveOrDelete ? Menu::kChooseMode : Menu::kList);
  }

  Menu::Outcome confirm(int row) {
    test::confirmSaveRow(*this, row);
    test::waitForSaveMenu(*this, Menu::kClosed);
    return menu().outcome;
  }

  void store(int slot) { ASSERT_TRUE(Menu::save(record.get(), sizeof *record, SlotName(slot))); }

  std::int64_t moneyIn(int slot) {
    const auto saved = std::make_unique<Campaign>();
    return Menu::load(saved.get(), sizeof *saved, SlotName(slot)) ? saved->money : -1;
  }

  std::unique_ptr<Campaign> record = std::make_unique<Campaign>();
};

TEST_F(PlaySaves, SavedLoadedOverwrittenAndDeleted) {
  record->playHours = 12;
  record->playMinutes = 3;
  record->playSeconds = 4;
  record->leaderLevel = 56;
  const auto saved = std::make_unique<Campaign>(*record);
  open(Menu::kSave);
  EXPECT_EQ(confirm(0), Menu::kSaved);

  std::memset(record.get(), 0xEE, sizeof *record);
  open(Menu::kLoad);
  EXPECT_STREQ(menu().row(0).lines[0], "Wren  Lv 56  Clears 0");
  EXPECT_STREQ(menu().row(0).lines[1], "Played 12:03:04");
  EXPECT_EQ(confirm(0), Menu::kLoaded);
  EXPECT_EQ(std::memcmp(record.get(), saved.get(), sizeof *record), 0);

  record->money = 77;
  open(Menu::kSave);
  screenshotBothSkins("list");
  EXPECT_EQ(confirm(0), Menu::kSaved);
  EXPECT_EQ(cloud().FileCount(), 1);
  EXPECT_EQ(moneyIn(0), 77);

  open(Menu::kSaveOrDelete);
  screenshot("save_or_delete");
  press(pad::kDown);
  press(pad::kConfirm);
  EXPECT_EQ(confirm(0), Menu::kDeleted);

  open(Menu::kLoad);
  press(pad::kConfirm);
  test::waitForSaveMenu(*this, Menu::kClosed);
  EXPECT_EQ(menu().outcome, Menu::kCancelled);
}

TEST_F(PlaySaves, AFullListEndsAtItsLastSave) {
  for (int slot = 0; slot < NSavedata::kSlotCount; ++slot) store(slot);
  open(Menu::kSave);
  press(pad::kDown, 105);
  EXPECT_EQ(menu().cursor, 99);
  EXPECT_EQ(menu().top, 97);
  press(pad::kConfirm);
  screenshotBothSkins("full");
}

TEST_F(PlaySaves, DamagedSlotsAreNeitherListedNorTaken) {
  store(0);
  store(4);
  cloud().FileWrite(SlotName(1), "not a save", 10);
  record->reserveCount = kRosterSize;
  store(2);
  record->reserveCount = 0;

  open(Menu::kSave);
  EXPECT_EQ(menu().dataRows, 2);
  clickAt(240, 228);
  EXPECT_EQ(menu().row(menu().cursor).slot, 3);
  click(mouse_area::kSaveOrDelete.row(0));
  EXPECT_EQ(menu().outcome, Menu::kSaved);
  EXPECT_EQ(cloud().FileExists(SlotName(1)), 10);
  EXPECT_NE(log().find("SAVE001.DAT"), std::string::npos);
}

TEST_F(PlaySaves, AFailedWriteIsShownAndKeepsTheOldSave) {
  record->money = 1;
  store(0);
  record->money = 2;
  open(Menu::kSave);
  {
    const test::FullDisk fullDisk;
    test::confirmSaveRow(*this, 0);
  }
  EXPECT_EQ(menu().subState, Menu::kSaveFailed);
  screenshot("failed");
  EXPECT_EQ(moneyIn(0), 1);
  press(pad::kConfirm);
  EXPECT_EQ(menu().subState, Menu::kList);
}

TEST_F(PlaySaves, ContinueAddsTheStagesThatTheSaveLacks) {
  test::writeCampaign(0, [] {
    comd.money = 4321;
    comd.stages[0].clears = 2;
    comd.stages[0].level = -5;
    comd.stages[dungeons - 1] = {};
  });
  test::continueGame(*this);
  EXPECT_EQ(comd.money, 4321);
  EXPECT_EQ(comd.stages[0].clears, 2);
  EXPECT_EQ(comd.stages[0].level, dungeondat[0].level);
  EXPECT_EQ(comd.stages[dungeons - 1].id, dungeondat[dungeons - 1].id);
}

TEST_F(PlaySaves, AFullStageTableTakesNoNewStage) {
  for (DUNGEON& stage : comd.stages) {
    stage.present = 1;
    stage.id = -1;
  }
  *record = comd;
  mergeStageTable();
  EXPECT_EQ(std::memcmp(record.get(), &comd, sizeof comd), 0);
}

TEST_F(PlaySaves, ContinueTakesNamesFromTheTablesUnlessThePlayerGaveThem) {
  test::writeCampaign(0, [] {
    std::strcpy(comd.roster[0].name, "Stale");
    ITEM& weapon = comd.roster[0].equipment[0];
    std::strcpy(weapon.name, "Stale");
    comd.keptItem = weapon;
    comd.keptItem.keepsName = 1;
  });
  test::continueGame(*this);
  EXPECT_STREQ(comd.roster[0].name, "Wren");
  EXPECT_STRNE(comd.roster[0].equipment[0].name, "Stale");
  EXPECT_STREQ(comd.keptItem.name, "Stale");
}

TEST_F(PlaySaves, ContinueRefusesAnImpossibleUnit) {
  test::writeCampaign(0, [] { comd.roster[1].classRow = 30000; });
  test::chooseTitleRow(*this, title_row::kContinue);
  test::confirmSaveRow(*this, 0);
  waitUntil("the title menu again", [] { return titleMenuRow() >= 0; });
  EXPECT_LT(comd.roster[1].classRow, jobs);
}

TEST_F(PlaySaves, SaveScreenAsksAgainAfterBackingOut) {
  Mmode = game_mode::kSaveScreenEntry;
  wait(2);
  comd.endingStage = 1;
  press(pad::kDown);
  EXPECT_EQ(YNy, 0) << "no input during the fade";
  wait(30);
  screenshotBothSkins("offer");
  press(pad::kConfirm);
  waitUntil("the list", [] { return menu().data && menu().subState == Menu::kList; });
  press(pad::kCancel);
  wait(60);
  screenshot("really_leave");
  press(pad::kConfirm);
  test::confirmSaveRow(*this, 0);
  waitUntil("the screen is left", [] { return !f_get(flag::kEndingSave); });
  EXPECT_EQ(moneyIn(0), comd.money);
}

}  // namespace
