// All that follows the player's End Turn: the queued actions, the turn of each other side, and the
// end of the turn. Main thread only.
#pragma once

/// Where the phase stands.
struct EnemyPhase {
  int TKBmode;  ///< The step that the phase is at; 0 between turns.
  int TKBn;     ///< The side that acts, or -1.
};
inline constinit EnemyPhase enemyPhase{};

/// One frame. The end of the turn changes the battle mode.
void TKBattle();
/// Whether a side is still choosing its actions.
bool isEnemyPlanning();
