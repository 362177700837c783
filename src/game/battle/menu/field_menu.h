// The menu of the player's phase, and the two commands that close it. Main thread only.
#pragma once

/// One frame of amode::kFieldMenu.
void B_menuZ();

// Both leave the far view first, and in any other view do nothing while the camera moves.
/// Executes the queued actions, or starts the cannon when it is armed.
void setStartAttack();
/// Hands over to the enemy phase.
void setEndOfTurn();

/// The window with the explored item and the floor; nothing while no item is explored.
void pr_ITstatus2(int x, int y);
