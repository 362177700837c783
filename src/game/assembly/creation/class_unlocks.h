// Which classes can be created. A class is unlocked by its record in comd.Kdat; a family's next
// tier opens when a unit of the tier below reaches a level. Only the player's active units count.
#pragma once

#include <cstdint>

#include "records/campaign.h"
#include "records/ids/classes.h"

/// Fills CMdat with the unlocked classes whose ids lie between the two, inclusive.
void listUnlockedClasses(int firstClass = 1, int lastClass = UINT16_MAX);

/// Unlocks every tier that has been earned.
void NewJob();

/// Non-zero when the bill that opens the family with this base id may be offered.
int JudgeNewJobWLv(int family);

// The highest level, or 0: in a class, in a family (class id / 10), and of mastery of a weapon
// type (from 0).
int NewJobLv(int classId);
int NewJobLv2(int familyNumber);
int NewJobWLv(int weapon);
