// The conditions under which a stage reveals a hidden one. Main thread only.
#pragma once

/// Tests the stage's conditions, during play or at the victory. `turn` is the turn counter less
/// JudgeMode, and `defeatedClass` that of a unit which has just fallen, or -1. Returns 1 when it
/// has entered amode::kEnterHiddenStage, or when a condition of the victory is met.
int JudgeAnotherStage(int atVictory, int turn, int defeatedClass);

/// Makes the hidden stage the current one, if there is such a stage. Returns 1.
int SetAnotherStage();
