// The running campaign: its record, the play clock, and what happens around a new game, a save and
// a load. Main thread only.
#pragma once

#include "records/campaign.h"
#include "shell/frame_count.h"

extern Campaign comd;

inline constexpr int kMaxEnemyRecords = 64;
/// The records of the current map's units that are not in the roster. They are not saved.
extern STATUS tk_status[kMaxEnemyRecords];

/// From this comd.enemyStep on, enemies are far stronger and their levels are not capped.
inline constexpr int kUncappedEnemyStep = 100;
/// The item-world floor on which the tutorial ends while flag::kTutorialEndsOnThirdFloor is on.
inline constexpr int kLastTutorialFloor = 3;

/// Frames, wrapping at 60. Whatever blinks follows it.
inline int GFT;
/// Frames since the program started.
inline unsigned GFT2;
/// While it is not 0 the play clock and the frame counters stand still.
inline int SAVE_JOB;

/// Advances the play clock and the frame counters by one frame.
void TimeCount();

/// 1 when the title screen has chosen to start with the second scenario.
inline int akstart;

/// Hands the record's four volume balances to the sound system.
void applySoundBalances();

/// Settles the scenario and the hero's class.
void Set_HeroInfo();

/// Starts a new campaign. Only the sound settings survive.
void ResetAllData(int secondScenario);

/// Brings what the save-slot menu shows up to date. Call it before every save.
void setSaveData();

/// Applies a record that was just loaded to the running game.
void setLoadData();

/// Does nothing: the hero follows from the scenario.
inline void set_Hero() {}

/// The purse holds kMaxMoney at most; the rest is lost.
void gainMoney(std::int64_t amount);
