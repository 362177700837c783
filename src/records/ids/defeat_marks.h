// The flags that the town's residents raise when they fall, for the town's talk to follow.
#pragma once

#include "records/ids/classes.h"

namespace story {

/// The flag that a town resident's defeat raises. Loading a game, or a script, lowers them all.
struct DefeatMark {
  int classId;
  int flag;
};

// Numbers stand for classes that the starter campaign has no row for.
inline constexpr DefeatMark kDefeatMarks[] = {
    {cls::kWeaponSeller, 1740},
    {cls::kArmourer, 1680},
    {cls::kGrocer, 1700},
    {cls::kNurse, 1720},
    {cls::kGatekeeper, 1760},
    {cls::kSenateClerk, 1780},
    {cls::kItemGuide, 1660},
    {cls::kTownDormouse, 1500},
    {cls::kTownHound, 1539},
    {cls::kTownMoth, 1549},
    {cls::kTownCat, 1559},
    {cls::kTownFrog, 1569},
    {cls::kNightWatchman, 1579},
    {cls::kNightWatchwoman, 1529},
    {cls::kIdler, 1590},
    {cls::kErrandChild, 1800},
    {cls::kMusicSeller, 1820},
    {cls::kBaker, 1950},
    {cls::kCarter, 1951},
    {cls::kSweep, 1952},
    {cls::kStudent, 1953},
    {cls::kStargazer, 1954},
    {2932, 1990},
    {2933, 1991},
    {2980, 5425},
    {2981, 5430},
    {2982, 5435},
    {2983, 5440},
    {2984, 5445},
    {2987, 5450},
    {cls::kTownPuffcap, 5400},
    {2989, 5405},
    {2990, 5410},
    {2991, 5415},
    {2992, 5420},
    {3050, 5462},
    {3051, 5464},
    {3052, 5466},
    {3053, 5468},
    {3054, 5470},
    {cls::kMaskedTownsman, 5472},
    {3056, 5463},
    {3057, 5474},
    {3061, 5460},
    {3062, 5461},
    {3063, 5475},
    {3535, 1992},
};

}  // namespace story
