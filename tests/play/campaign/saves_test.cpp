/*
 * Drives the save menu, the title's Continue and the save screen frame by frame against real files
 * in a saves folder, and checks the menu's state, the log and what the files then hold. Most tests
 * fill `record`, open the menu on it, confirm a row and read the slot back through a separate
 * load. A second storage object and direct filesystem calls change the folder behind an open list,
 * because the menu must notice at the moment of confirming that its list is out of date. The last
 * two fixtures prepare the folder before the title is reached, to see a shared folder announced.
 */
#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/tables.h"
#include "game/town/campaign_start.h"
#include "game/town/save_screen.h"
#include "game/town/title.h"
#include "platform/memory/program_heap.h"
#include "platform/store/client/local_files.h"
#include "platform/store/cloud_storage.h"
#include "records/ids/flags.h"
#include "records/ids/mouse_areas.h"
#include "shell/data/save_container.h"
#include "shell/draw/background.h"
#include "shell/game_mode.h"
#include "support/play/play_steps.h"
#include "support/system/full_disk.h"

namespace {

namespace fs = std::filesystem;
using Menu = NSavedata::CSavedataMenu;
using NSavedata::SlotName;
using testing::HasSubstr;

// `record` is the buffer that the menu saves from and loads into. It starts as a copy of `comd`,
// so changes to one do not reach the other: tests through the menu set `record`, while those that
// continue from the title look at `comd`.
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
    // The menu is given the address of `record`, so a load writes straight into it and a save
    // takes whatever it holds when the row is confirmed, not when the menu was opened.
    menu().init(record.get(), sizeof *record, mode);
    test::runInPlaceOfScene([] {
      menu().run();
      // `run` may close the menu within this very frame, hence the second look at the state before
      // drawing.
      if (menu().subState != Menu::kClosed) menu().draw();
    });
    // This mode first asks whether to save or delete, so the caller has to answer before there is
    // a list. The other modes may stop at a notice instead of the list, which the caller confirms
    // away.
    if (mode == Menu::kSaveOrDelete) return test::waitForSaveMenu(*this, Menu::kChooseMode);
    waitUntil("the list or a word before it",
              [] { return menu().subState == Menu::kList || menu().subState == Menu::kNotice; });
  }

  // Only for a confirmation that ends with the menu closed. Where a notice or a failure should
  // keep it open, tests call `test::confirmSaveRow` themselves and look at `subState`.
  Menu::Outcome confirm(int row) {
    test::confirmSaveRow(*this, row);
    test::waitForSaveMenu(*this, Menu::kClosed);
    return menu().outcome;
  }

  // Writes `record` as it stands, without opening the menu, so a test sets the fields it wants in
  // the slot first.
  void store(int slot) { ASSERT_TRUE(Menu::save(record.get(), sizeof *record, SlotName(slot))); }

  /// Saves as a second copy of the game on the same folder does, which has listed it on its own.
  void storeAsOtherCopy(int slot, std::int64_t money) {
    // A storage object of its own leaves the singleton's listing untouched, so the game under test
    // has to find this write for itself.
    STEAM::CSteamRemoteStorage otherCopy;
    auto theirs = std::make_unique<Campaign>(*record);
    theirs->money = money;
    void* wrapped = nullptr;
    unsigned size = 0;
    ASSERT_EQ(NEncrypt::encryptMem(wrapped, size, theirs.get(), sizeof *theirs), 1);
    // `encryptMem` hands back a buffer that the caller must free; the owner does so even if the
    // assertion below returns early.
    const std::unique_ptr<void, GmemHeapDeleter> owner(wrapped);
    ASSERT_TRUE(otherCopy.FileWrite(SlotName(slot), wrapped, static_cast<int>(size)));
  }

  // Gives -1 when the slot cannot be loaded. The refresh lets the singleton see files written by
  // another copy, and loading into a fresh campaign leaves `record` alone.
  std::int64_t moneyIn(int slot) {
    cloud().Refresh();
    const auto saved = std::make_unique<Campaign>();
    return Menu::load(saved.get(), sizeof *saved, SlotName(slot)) ? saved->money : -1;
  }

  // Rows are packed and do not match slot numbers: with saves in slots 0 and 4 alone, slot 4 is in
  // row 1. Gives -1 if no row has the slot.
  static int rowOf(int slot) {
    for (int i = 0; i < NSavedata::kSlotCount; ++i) {
      if (menu().row(i).slot == slot) return i;
    }
    return -1;
  }

  /// The lines logged from `since` on that name a slot.
  std::vector<std::string> slotLines(std::size_t since) const {
    std::istringstream lines(log().substr(since));
    std::vector<std::string> found;
    for (std::string line; std::getline(lines, line);) {
      // The prefix matches SAVE000 to SAVE099, which covers the hundred slots.
      if (line.find("SAVE0") != line.npos) found.push_back(line);
    }
    return found;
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

  // Filled with junk so that the comparison after the load shows every byte to have come from the
  // file.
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
  // Still one file: saving on row 0 replaced the old save instead of adding another.
  EXPECT_EQ(cloud().FileCount(), 1);
  EXPECT_EQ(moneyIn(0), 77);

  open(Menu::kSaveOrDelete);
  screenshot("save_or_delete");
  press(pad::kDown);
  press(pad::kConfirm);
  EXPECT_EQ(confirm(0), Menu::kDeleted);

  open(Menu::kLoad);
  // With the only save deleted there is nothing to load, so confirming closes the menu as
  // cancelled.
  press(pad::kConfirm);
  test::waitForSaveMenu(*this, Menu::kClosed);
  EXPECT_EQ(menu().outcome, Menu::kCancelled);
}

TEST_F(PlaySaves, AFullListEndsAtItsLastSave) {
  for (int slot = 0; slot < NSavedata::kSlotCount; ++slot) store(slot);
  open(Menu::kSave);
  // More presses than the 99 steps from the first row to the last, so the cursor has to stop there
  // and not wrap round. A top of 97 leaves rows 97, 98 and 99 in view.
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
  // This one decodes well but holds an impossible count, unlike slot 1, which cannot be decoded at
  // all. The count is put back afterwards because the menu saves the same `record` below.
  record->reserveCount = kRosterSize;
  store(2);
  record->reserveCount = 0;

  open(Menu::kSave);
  EXPECT_EQ(menu().dataRows, 2);
  EXPECT_EQ(menu().subState, Menu::kNotice);
  screenshotBothSkins("damaged");
  press(pad::kConfirm);
  clickAt(240, 228);
  // Slots 0 and 4 hold good saves and 1 and 2 damaged ones, so the first slot free for a new save
  // is 3.
  EXPECT_EQ(menu().row(menu().cursor).slot, 3);
  click(mouse_area::kSaveOrDelete.row(0));
  EXPECT_EQ(menu().outcome, Menu::kSaved);
  // `FileExists` answers with the size here: the ten bytes of "not a save" are still in place.
  EXPECT_EQ(cloud().FileExists(SlotName(1)), 10);
  EXPECT_NE(log().find("SAVE001.DAT"), std::string::npos);
}

TEST_F(PlaySaves, AFailedWriteIsShownAndKeepsTheOldSave) {
  record->money = 1;
  store(0);
  record->money = 2;
  open(Menu::kSave);
  {
    // The full disk lasts only for this block, so that the old save is read back under normal
    // conditions.
    const test::FullDisk fullDisk;
    test::confirmSaveRow(*this, 0);
  }
  EXPECT_EQ(menu().subState, Menu::kSaveFailed);
  screenshot("failed");
  EXPECT_EQ(moneyIn(0), 1);
  press(pad::kConfirm);
  EXPECT_EQ(menu().subState, Menu::kList);
}

TEST_F(PlaySaves, TheTitlesListOfSavesStandsUnderTheNightSky) {
  test::writeCampaign(0);
  test::chooseTitleRow(*this, title_row::kContinue);
  // The menu is in this state before it has ever been opened, too.
  waitUntil("the list of saves", [] { return menu().data && menu().subState == Menu::kList; });
  wait(20);
  EXPECT_EQ(Wbgno, backdrop::kNightSky);
  screenshotBothSkins("load_list");
  press(pad::kCancel);
  waitUntil("the title menu", [] { return titleMenuRow() >= 0; });
  wait(2);
  EXPECT_NE(Wbgno, backdrop::kNightSky) << "the title has its own picture again";
}

TEST_F(PlaySaves, ContinueAddsTheStagesThatTheSaveLacks) {
  test::writeCampaign(0, [] {
    comd.money = 4321;
    comd.stages[0].clears = 2;
    comd.stages[0].level = -5;
    // Three kinds of difference: clears are the player's and must survive, a level of -5 must give
    // way to the table's, and the emptied last row must be filled in again.
    comd.stages[std::ssize(gameTables().dungeondat) - 1] = {};
  });
  test::continueGame(*this);
  EXPECT_EQ(comd.money, 4321);
  EXPECT_EQ(comd.stages[0].clears, 2);
  EXPECT_EQ(comd.stages[0].level, gameTables().dungeondat[0].level);
  EXPECT_EQ(comd.stages[std::ssize(gameTables().dungeondat) - 1].id,
            gameTables().dungeondat[std::ssize(gameTables().dungeondat) - 1].id);
}

TEST_F(PlaySaves, AFullStageTableTakesNoNewStage) {
  // No row is free and none bears an id from the table, so the merge has nowhere to put a stage
  // and must leave the whole campaign byte for byte as it was.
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
    // Copied after the weapon was renamed, so both items say "Stale" and only `keepsName` tells
    // them apart.
    comd.keptItem = weapon;
    comd.keptItem.keepsName = 1;
  });
  test::continueGame(*this);
  EXPECT_STREQ(comd.roster[0].name, "Wren");
  EXPECT_STRNE(comd.roster[0].equipment[0].name, "Stale");
  EXPECT_STREQ(comd.keptItem.name, "Stale");
}

TEST_F(PlaySaves, AnImpossibleSaveIsToldOfAndNotListed) {
  test::writeCampaign(0, [] { comd.roster[1].classRow = 30000; });
  test::writeCampaign(1);
  test::chooseTitleRow(*this, title_row::kContinue);
  test::waitForSaveMenu(*this, Menu::kNotice);
  EXPECT_EQ(menu().dataRows, 1);
  EXPECT_EQ(menu().row(0).slot, 1);
  EXPECT_THAT(log(), HasSubstr("SAVE000.DAT holds a unit or an item that cannot be"));
  press(pad::kConfirm);
  EXPECT_EQ(menu().subState, Menu::kList);
}

TEST_F(PlaySaves, EachSlotThatIsNoSaveGetsOneLineThatNamesItAndWhy) {
  store(0);
  cloud().FileWrite(SlotName(1), "not a save", 10);
  // This folder and the empty file below are made directly on disk, past the storage object, so
  // the menu has to meet them when it lists.
  fs::create_directory(savesFolder() / "SAVE002.DAT");
  std::ofstream(savesFolder() / "SAVE003.DAT").flush();
  record->money = 5;
  store(4);
  // Taken after the setup, so that only what opening the menu logs is compared: exactly one line
  // for each bad slot, in slot order.
  const std::size_t before = log().size();
  open(Menu::kLoad);
  EXPECT_THAT(
      slotLines(before),
      testing::ElementsAre("Failure of the decoding. No error measures.(SAVE001.DAT is "
                           "damaged)",
                           "SAVE002.DAT is not a file, so it is no save", "SAVE003.DAT is empty"));
  EXPECT_EQ(menu().dataRows, 2);
}

TEST_F(PlaySaves, AnotherCopysSavesAreListedAndNeverWrittenOver) {
  store(0);
  storeAsOtherCopy(1, 111);
  open(Menu::kSave);
  ASSERT_EQ(menu().dataRows, 2) << "a save made since the game started is listed";
  ASSERT_EQ(menu().row(2).slot, 2);

  // Slot 2 was offered as free when the list was read and is taken before the player confirms, so
  // the save has to move on to slot 3.
  storeAsOtherCopy(2, 222);
  record->money = 333;
  EXPECT_EQ(confirm(2), Menu::kSaved) << "a new save goes to a slot that really is free";
  EXPECT_EQ(moneyIn(2), 222);
  EXPECT_EQ(moneyIn(3), 333);

  open(Menu::kSave);
  storeAsOtherCopy(1, 444);
  test::confirmSaveRow(*this, rowOf(1));
  EXPECT_EQ(menu().subState, Menu::kNotice) << "the player is asked again";
  screenshotBothSkins("changed");
  EXPECT_EQ(moneyIn(1), 444);
  press(pad::kConfirm);
  EXPECT_EQ(menu().subState, Menu::kList);
  // The list was read again after the notice: the row now carries the fingerprint of the other
  // copy's file, so confirming it once more would be an informed choice.
  EXPECT_EQ(menu().row(rowOf(1)).fingerprint, Menu::fingerprint(SlotName(1)));

  open(Menu::kSaveOrDelete);
  press(pad::kDown);
  press(pad::kConfirm);
  test::waitForSaveMenu(*this, Menu::kList);
  // Deleting is guarded in the same way: slot 3 changes after it was listed, so it must survive
  // the confirmation.
  storeAsOtherCopy(3, 555);
  test::confirmSaveRow(*this, rowOf(3));
  EXPECT_EQ(menu().subState, Menu::kNotice);
  EXPECT_EQ(moneyIn(3), 555);
}

TEST_F(PlaySaves, ALoadOfASaveChangedOrDeletedMeanwhileIsToldAndTheListReadAgain) {
  record->money = 1;
  store(0);
  record->money = 2;
  store(1);
  // A value that neither slot holds, so finding 5 later proves that a refused load left `record`
  // untouched.
  record->money = 5;
  open(Menu::kLoad);
  storeAsOtherCopy(0, 111);
  test::confirmSaveRow(*this, rowOf(0));
  EXPECT_EQ(menu().subState, Menu::kNotice) << "a changed save";
  EXPECT_EQ(record->money, 5);
  press(pad::kConfirm);

  fs::remove(savesFolder() / static_cast<const char*>(SlotName(1)));
  test::confirmSaveRow(*this, rowOf(1));
  EXPECT_EQ(menu().subState, Menu::kNotice) << "a deleted save";
  EXPECT_EQ(menu().dataRows, 1);
  EXPECT_EQ(record->money, 5);
  press(pad::kConfirm);

  EXPECT_EQ(confirm(rowOf(0)), Menu::kLoaded);
  EXPECT_EQ(record->money, 111) << "the save as it is now, once the player has seen it";
}

TEST_F(PlaySaves, ANewSaveTakesASlotFreedMeanwhileWhenNoneAfterTheListedOneIsFree) {
  // Slots 0 to 98 are filled and 99 is offered. Once 99 is taken and 10 freed, the search has to
  // go round to the start of the slots to find room.
  for (int slot = 0; slot < NSavedata::kSlotCount - 1; ++slot) store(slot);
  open(Menu::kSave);
  ASSERT_EQ(menu().row(NSavedata::kSlotCount - 1).slot, 99);
  storeAsOtherCopy(99, 999);
  fs::remove(savesFolder() / static_cast<const char*>(SlotName(10)));
  record->money = 1010;
  EXPECT_EQ(confirm(NSavedata::kSlotCount - 1), Menu::kSaved);
  EXPECT_EQ(moneyIn(10), 1010);
  EXPECT_EQ(moneyIn(99), 999);
}

TEST_F(PlaySaves, ANameThatAFolderBearsIsSkipped) {
  store(0);
  fs::create_directory(savesFolder() / "SAVE001.DAT");
  open(Menu::kSave);
  ASSERT_EQ(menu().row(1).slot, 2);
  // Made after the list was read, so the check for a folder must be repeated on saving: slot 2 is
  // passed over for 3.
  fs::create_directory(savesFolder() / "SAVE002.DAT");
  EXPECT_EQ(confirm(1), Menu::kSaved);
  EXPECT_EQ(moneyIn(3), record->money);
}

TEST_F(PlaySaves, ASavesFolderDeletedMeanwhileIsMadeAgain) {
  store(0);
  fs::remove_all(savesFolder());
  open(Menu::kSave);
  EXPECT_EQ(confirm(0), Menu::kSaved);
  EXPECT_EQ(moneyIn(0), record->money);
}

TEST_F(PlaySaves, AFolderThatCannotBeListedIsSaidSoAndNothingIsWrittenThere) {
  store(0);
  const fs::path folder = savesFolder();
  fs::rename(folder, folder.string() + ".away");
  // A plain file under the folder's name makes listing fail, unlike a missing folder, which is
  // simply made again. The temporary stream closes at the end of the statement, before the menu
  // opens.
  std::ofstream(folder) << "in the folder's place";
  open(Menu::kSave);
  EXPECT_EQ(menu().dataRows, 0);
  screenshotBothSkins("unreadable");
  press(pad::kConfirm);
  test::waitForSaveMenu(*this, Menu::kClosed);
  EXPECT_EQ(menu().outcome, Menu::kCancelled);
  EXPECT_THAT(log(), HasSubstr("Cannot list the saves in " + folder.string()));
  // The file has to go first, since a folder cannot be renamed onto it.
  fs::remove(folder);
  fs::rename(folder.string() + ".away", folder);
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
  // Confirming the question led back to the list, so a row can still be chosen. This screen saves
  // `comd`, not `record`, hence the comparison below.
  test::confirmSaveRow(*this, 0);
  waitUntil("the screen is left", [] { return !f_get(flag::kEndingSave); });
  EXPECT_EQ(moneyIn(0), comd.money);
}

/// Both the title and the save menu say that the saves may not be this copy's alone.
void showsTheNoticeOnTheTitleAndBeforeTheList(test::Play& play) {
  play.screenshotBothSkins("title");
  // A good save, so the notice that follows is about sharing and not about a damaged slot.
  test::writeCampaign(0);
  test::chooseTitleRow(play, title_row::kContinue);
  test::waitForSaveMenu(play, Menu::kNotice);
  play.screenshot("notice");
  play.press(pad::kConfirm);
  EXPECT_EQ(NSavedata::saveMenu().subState, Menu::kList);
}

/// A first copy of the game holds the saves before this one starts.
class PlaySecondCopy : public test::Play {
 protected:
  // A constructor runs before any `SetUp`, and after the base's own constructor.
  PlaySecondCopy() {
    fs::create_directories(savesFolder());
    firstCopy = std::make_unique<store::LocalFiles>(savesFolder());
  }

  std::unique_ptr<store::LocalFiles> firstCopy;
};

TEST_F(PlaySecondCopy, IsToldThatAnotherHoldsTheSaves) {
  test::reachTitleMenu(*this);
  EXPECT_THAT(log(), HasSubstr("Another copy of the game is running on the saves in " +
                               savesFolder().string()));
  showsTheNoticeOnTheTitleAndBeforeTheList(*this);

  // Dropping the first copy's storage releases its hold, and `IsShared` must follow without this
  // game being started again.
  firstCopy = nullptr;
  EXPECT_FALSE(STEAM::CSteamRemoteStorage::s_singleton->IsShared()) << "once the first has quit";
}

/// The saves' lock is a folder, so nothing tells whether another copy of the game runs.
class PlayWithoutALock : public test::Play {
 protected:
  // A folder cannot be opened as a lock file, so the attempt fails for a reason other than another
  // holder. The game must then assume the saves are shared.
  PlayWithoutALock() { fs::create_directories(savesFolder() / ".lock"); }
};

TEST_F(PlayWithoutALock, IsToldThatAnotherCopyMayHoldTheSaves) {
  test::reachTitleMenu(*this);
  EXPECT_THAT(log(), HasSubstr("The lock " + (savesFolder() / ".lock").string() +
                               " cannot be opened (Is a directory), so the saves are taken to be "
                               "held by another copy of the game"));
  EXPECT_TRUE(STEAM::CSteamRemoteStorage::s_singleton->IsShared());
  showsTheNoticeOnTheTitleAndBeforeTheList(*this);
}

}  // namespace
