// Steps that many scenarios begin with.
//
//   TEST_F(PlayShop, BuysASword) {
//     continueFrom(*this, [] { comd.money = 5000; });
//     waitForMode(game_mode::kTown);
//     ...
#pragma once

#include <functional>

#include "support/play/play.h"
#include "ui/save/save_menu.h"

namespace test {

/// Makes Japanese the player's language, as the store reports it, for the sittings from now on.
/// Call it before the program starts.
void speakJapanese(Play& play);
/// Starts the program and skips the opening, until the title menu takes input.
void reachTitleMenu(Play& play);
/// Moves the title's cursor to a title_row and confirms.
void chooseTitleRow(Play& play, int row);

/// From the program's start until the new game's first talk has been opened.
void startNewGame(Play& play);

/// Reads the game tables and makes `comd` a new campaign, without leaving the title menu.
void makeNewCampaign();
/// Saves a new campaign that `prepare` has changed through `comd` and the rules, as if an earlier
/// sitting had left it. Call it on the title menu.
void writeCampaign(int slot, const std::function<void()>& prepare = {});
/// From the title menu: loads the newest save, and returns once the title has handed over to it.
void continueGame(Play& play);
/// reachTitleMenu, writeCampaign and continueGame in one.
void continueFrom(Play& play, const std::function<void()>& prepare = {});
/// Opens the starter campaign's eight story stages, as a prepare step.
void openStoryStages();
/// Puts the sixteen pieces of the pirate map in the bag, as if each had been picked up, as a
/// prepare step.
void holdTheWholeMap();
/// Raises every unit of the party to the level, its stats made anew and its HP and SP full, as a
/// prepare step.
void raiseParty(int level);
/// Fills every unit's HP and SP, as the nurse does between battles, so that who falls in the next
/// battle is counted from a whole party.
void healParty();

// In town.

/// Reads through whatever is being said, until the leader can walk. `eachPage` is called before
/// each page is turned.
void reachTown(Play& play, const std::function<void()>& eachPage = {});
/// Walks up to the first resident of the class, until the town shows their panel.
void walkUpTo(Play& play, int classId);
/// The same for the map unit of that index, for one of several of a class.
void walkUpToUnit(Play& play, int resident);
/// Walks up to the first resident of the class, and addresses them.
void talkTo(Play& play, int classId);
/// Walks the leader to the middle of the cell, round the residents. False when there is no way.
bool walkOnto(Play& play, int x, int z);
/// Walks the leader toward the middle of the cell for that many frames, as far as it goes.
void walkToward(Play& play, int x, int z, int frames);
/// Declines what a talk offers and backs out of the facility that it opened, until the leader
/// can walk again.
void backOutToTown(Play& play);
/// In Larkspur Hall's ballroom: asks the master of ceremonies for the next dance, and returns once
/// the brawl has begun.
void startBrawl(Play& play);
/// From the town, asks Osric for the hidden paths that he offers once the vault has been found,
/// until the gate lists them.
void openHiddenPaths(Play& play);
/// From the town, talks to Osric and takes his answer counted from the top, then reads on until
/// `reached`, with `eachPage` called before each page is turned.
void askGatekeeper(Play& play, int answer, const std::function<bool()>& reached,
                   const std::function<void()>& eachPage = {});
/// From the town or from the gate's lists, until the battle's scene has begun. Scenes are read,
/// with `eachPage` called before each page is turned.
void enterStage(Play& play, int stageId, const std::function<void()>& eachPage = {});

/// Ends the scene and calls `frame` every frame from now on, for a screen that has no game mode.
void runInPlaceOfScene(std::function<void()> frame);

// The save-slot menu, whoever opened it.
void waitForSaveMenu(Play& play, NSavedata::CSavedataMenu::SubState state);
/// Waits for the list, chooses a row counted from the top and says yes.
void confirmSaveRow(Play& play, int row);

}  // namespace test
