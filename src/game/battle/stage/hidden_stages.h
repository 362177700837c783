// The conditions under which a stage reveals a hidden one. Main thread only.
#pragma once

/// Tests the stage's conditions, during play or at the victory. `defeatedClass` is that of a unit
/// which has just fallen, or -1. Returns 1 when one is met.
int JudgeAnotherStage(int atVictory, int turn, int defeatedClass);

/// Makes the hidden stage the current one. Returns 1.
int SetAnotherStage();
