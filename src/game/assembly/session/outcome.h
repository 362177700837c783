// From the count to the end of a session: the announcement, the battle by force, and the result.
// Each run function is one frame of its session_mode. Main thread only.
#pragma once

/// Counts the votes and starts the announcement.
void closeVote();

void runAnnouncement();
void runForceChoice();
void runBattleRunUp();
void runBattleStart();
void runAfterBattle();
void runResult();
void runClosingTalk();
void runSessionGameOver();
