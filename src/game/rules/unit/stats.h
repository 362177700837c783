// The one place where a unit's strength is worked out. Main thread only.
#pragma once

#include "records/status.h"

/// The limit of move and of jump.
inline constexpr int kMaxMove = 99;
/// The aptitude that an item of mastery gives the stats that its weapon type rests on.
inline constexpr int kMasterAptitude = 12;

/// Recomputes all that a unit derives from its base values, pending level-ups included (these draw
/// random numbers). Call it after anything that changes the unit. With `withSkills` 1 the passive
/// skills apply, and `boost` percent is added to the six combat stats.
void makestatus(STATUS* unit, int boost, int withSkills);

/// Recomputes the unit and fills its HP and SP.
void recomputeAndRestore(STATUS* unit);

/// Gives the unit the experience of a higher level, lets it grow to it and fills its HP and SP.
void raiseToLevel(STATUS* unit, int level);

/// Raises the pupil bonuses of the unit's mentor to match it. Returns whether any rose.
bool raisePupilBonuses(const STATUS* pupil);

/// Tells the score keeper of a level that one of the player's units has.
void noteBestLevel(int level);
