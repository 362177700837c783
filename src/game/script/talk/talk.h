// What the files of the talk share among themselves. The game opens and drives talks through
// SCRIPT.
#pragma once

#include "game/script/script.h"
#include "shell/draw/depths.h"

inline constexpr int kPageLines = 3;
inline constexpr int kWindowSlideSpeed = 8;
inline constexpr int kWindowSlideSequence = 110;

inline TextWindow& talkWindow() { return script.windows[kTalkWindow]; }
inline TextWindow& choiceWindow() { return script.windows[kChoiceWindow]; }

/// How fast the talk window opens and closes in its present style.
inline int windowOpeningSpeed() { return script.talk.windowStyle == 1 ? 2 : 1; }

/// Closes the windows, clears the scratch flags and lets go of the portraits.
void closeTalk();
/// The same for a text that runs past the end of its file, with a log line.
void abandonTalk();
/// Enters one of the waits, with the prompt at its faintest.
void beginWait(TalkMode mode);
/// Puts the cursor at the top left when a new page is due.
void startPageIfDue();

/// Runs control codes. True once a line's characters are next; false when the step is over.
bool runControlCodes();
/// Writes as many characters as the text speed allows.
void writeCharacters();

/// Reads the options that follow the code. False when the file ends first.
bool openChoice(int count);
/// Serves the player's keys and mouse; `mayAnswer` is false just after the last answer.
void runChoice(bool mayAnswer);
void drawChoice();

/// Shows bust-up `slot` (from 1) on a side; any other slot sends the portrait away.
void setPortrait(int side, int slot, int motion, int attributes);
void clearPortraits();
/// Slides and draws them.
void runPortraits();

void drawScrollWindow();
void drawTalkWindow();
