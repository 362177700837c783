// What a reincarnation keeps. The old life is the sponsor's, the new one CMst.
#pragma once

#include <cstdint>

#include "records/status.h"

inline constexpr int kMaxGrowth = UINT8_MAX;

/// The bonus points, up to 200, that the levels of past lives are worth.
int reincarnationBonus(int totalLevels);
/// Whether the unit has come back in the same class ten times in a row.
bool isDevotedToClass(const STATUS& unit);
/// The growth that the sponsor's base stat adds, at the chosen grade.
int masteryBonus(int stat);

/// Passes on `percent` of the experience in skills and weapons; 0 does nothing. A class's own
/// skills stay in its family unless `admitInheritable` and their rows allow it.
void addOYAwaza(STATUS* heir, const STATUS* old, int percent, int admitInheritable);

/// Gives CMst the mastery bonuses, the sponsor's records and its equipment.
void inheritCareer();

/// Puts CMst in the sponsor's place, and counts the life that has ended.
void replaceSponsor();
