// How a battle ends: the tests for victory and defeat, and the modes from there to the next scene.
// Each run function is one frame of its mode. Main thread only.
#pragma once

/// Once a frame, after the units have been counted.
void judgeBattleEnd();
/// Starts the music and the banner, and sets amode::kGameOver.
void startGameOver();

void runGameOver();
/// Counts the bonus gauge down and pays its prizes.
void runVictory();
/// Decides where the game goes next.
void runAfterVictory();
void runSkipSceneQuestion();
void runLeaveWorldQuestion();
void runHiddenStageQuestion();
void runEnterHiddenStage();
void runRoomEvent();

/// Gives the bonus prizes up to IGlv and the stage's money to the party.
void payOutVictory();
/// Ends the bills that hold for one battle only.
void expireBattleBills();
/// Hands the outcome of a battle by force back to the assembly.
void returnToAssembly(bool won);
