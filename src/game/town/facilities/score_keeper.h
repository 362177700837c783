// The score keeper's three books, which open over the town. Main thread only.
#pragma once

struct CHARACTER;

/// The unit's bit in comd.extraEnemyKills; 0 for an ordinary enemy.
unsigned gGetExtraEnemyKillFlag(const CHARACTER* unit);

enum ScoreKeeperType { kKeeperOfItems, kKeeperOfRecords, kKeeperOfClasses };

void gScoreKeeperInit(int type);
/// One frame. Returns 1 once the player has left.
int gScoreKeeperMain();
