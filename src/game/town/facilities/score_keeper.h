// The score keeper's records. Main thread only.
#pragma once

struct CHARACTER;

/// The unit's bit in comd.extraEnemyKills; 0 for an ordinary enemy.
unsigned gGetExtraEnemyKillFlag(const CHARACTER* unit);

void gScoreKeeperInit(int type);
/// Returns 1 once the player has left.
int gScoreKeeperMain();
