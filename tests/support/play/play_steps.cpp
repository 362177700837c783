/*
 * Offers steps of two kinds: some go through the title and save menus with the pad, others change
 * the campaign in memory directly. continueFrom joins them, writing a prepared campaign to the
 * first save slot and then loading it as a player would. The direct ones work on the global comd,
 * so writeCampaign borrows it and puts the running campaign back.
 */
#include "support/play/play_steps.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/job_pool.h"
#include "game/rules/unit/stats.h"
#include "game/town/campaign_start.h"
#include "game/town/title.h"
#include "game/units/scene_objects.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/stages.h"
#include "shell/draw/fade.h"
#include "shell/game_mode.h"
#include "shell/game_window.h"

namespace test {
namespace {

using NSavedata::CSavedataMenu;

void waitForHandOver(Play& play) {
  play.waitUntil("the title hands over", [] { return Mmode != game_mode::kTitle; });
}

}  // namespace

void speakJapanese(Play& play) {
  // Creates the parent as well, which is where the language file goes. The fixture's constructor
  // can call this before the program starts.
  std::filesystem::create_directories(play.savesFolder());
  std::ofstream(play.savesFolder().parent_path() / "language.txt") << "japanese\n";
}

void reachTitleMenu(Play& play) {
  play.start();
  play.waitForMode(game_mode::kMovie);
  play.pressUntil(pad::kConfirm, "the movie ends", [] { return Mmode != game_mode::kMovie; });
  // The row alone is not enough: the menu may have one while the screen is still fading.
  play.waitUntil("the title menu", [] { return titleMenuRow() >= 0 && isfadeEnd(); });
}

void chooseTitleRow(Play& play, int row) {
  play.waitUntil("the title menu", [] { return titleMenuRow() >= 0; });
  // No press is sent when the cursor is already on the row.
  play.pressUntil(pad::kDown, "the title's row", [row] { return titleMenuRow() == row; });
  play.press(pad::kConfirm);
}

void startNewGame(Play& play) {
  reachTitleMenu(play);
  chooseTitleRow(play, title_row::kNewGame);
  waitForHandOver(play);
}

// Overwrites comd, so a caller that still needs the running campaign copies it first.
void makeNewCampaign() {
  const Hush hush;
  startNewCampaign();
  if (gameAborted) throw std::runtime_error("the game tables could not be read");
}

void writeCampaign(int slot, const std::function<void()>& prepare) {
  // Kept aside while comd serves as the workbench for the save.
  const auto running = std::make_unique<Campaign>(comd);
  makeNewCampaign();
  f_on(flag::kFirstStageOpen);
  comd.currentStage.id = stage::kTown;
  // Runs after the defaults above, so it may change them, but before the leader's position is
  // taken from the town's camera.
  if (prepare) prepare();
  // A save notes where the leader stands.
  sceneObjects.Bcp.pos.x = comd.townCameras[0].leaderX;
  sceneObjects.Bcp.pos.z = comd.townCameras[0].leaderZ;
  setSaveData();
  const bool saved = CSavedataMenu::save(&comd, sizeof comd, NSavedata::SlotName(slot));
  // Put back before the result is judged, so a failed save does not leave the prepared campaign
  // running.
  comd = *running;
  if (!saved) throw std::runtime_error("the prepared campaign could not be saved");
}

void openStoryStages() {
  constexpr int kStoryStages = 8;
  // The stages' flags follow one another, from the first to the first plus 7.
  for (int i = 0; i < kStoryStages; ++i) f_on(flag::kFirstStageOpen + i);
}

void raiseParty(int level) {
  for (STATUS& member : activeUnits()) {
    raiseToLevel(&member, level);
    makestatus(&member, 0, 0);
    // Filled last, from the stats as they stand at the new level.
    member.hp = member.stats[kStatHp];
    member.sp = member.stats[kStatSp];
  }
}

// Unlike the errand of the same name, this needs no nurse, no money and no frames.
void healParty() {
  for (STATUS& member : activeUnits()) {
    member.hp = member.stats[kStatHp];
    member.sp = member.stats[kStatSp];
  }
}

void holdTheWholeMap() {
  // Both ends count. Each piece goes into the bag and is then reported to the treasure map check.
  for (int piece = item::kMapPieceFirst; piece <= item::kMapPieceLast; ++piece) {
    ITEM item;
    MakeItem(&item, piece, 0, 0);
    AddItem(kListBag, &item);
    TreasureMapCheck(piece, 0);
  }
}

void continueGame(Play& play) {
  chooseTitleRow(play, title_row::kContinue);
  confirmSaveRow(play, 0);
  waitForHandOver(play);
}

void continueFrom(Play& play, const std::function<void()>& prepare) {
  // The title comes first, because a new campaign needs the game's tables, which the started
  // program reads.
  reachTitleMenu(play);
  writeCampaign(0, prepare);
  continueGame(play);
}

void runInPlaceOfScene(std::function<void()> frame) {
  // Kept between calls, so that a new frame function replaces the last one and two never run side
  // by side. The job runs on after this returns, so whatever the function refers to must outlive
  // it.
  static WORK* job = nullptr;
  if (job) WorkFreeWork(job);
  Mmode = game_mode::kIdle;
  job = startJob([frame = std::move(frame)](void*) { frame(); }, 0);
}

void waitForSaveMenu(Play& play, CSavedataMenu::SubState state) {
  play.waitUntil("the save-slot menu's state " + std::to_string(state),
                 [state] { return NSavedata::saveMenu().subState == state; });
}

void confirmSaveRow(Play& play, int row) {
  // The menu is in this state before it has ever been opened, too.
  play.waitUntil("the list of saves", [] {
    const CSavedataMenu& menu = NSavedata::saveMenu();
    return menu.data && menu.subState == CSavedataMenu::kList;
  });
  // The row is a number of presses from the top, so row 0 presses nothing.
  play.press(pad::kDown, row);
  play.press(pad::kConfirm);
  // Up moves the cursor in what the first confirm brings up, and the second confirm answers it.
  play.press(pad::kUp);
  play.press(pad::kConfirm);
}

}  // namespace test
