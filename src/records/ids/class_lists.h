// Classes that a rule treats alike.
#pragma once

#include "records/ids/classes.h"

namespace cls {

/// The classes that a new campaign records as seen, in this order.
inline constexpr int kStartingClasses[] = {
    kWatchman,        kWatchwoman,      kKindler, kKindler + 1, kKindler + 2, kCandlewitch,
    kCandlewitch + 1, kCandlewitch + 2, kMagpie,  kHerbalist,   kPuffcap};

/// Named Puffcaps, who count as servants like the species.
inline constexpr int kNamedPuffcaps[] = {kPuffcapKing, kTownPuffcap, kPuffcapExtraA,
                                         kPuffcapExtraB};

/// Their class rows hold the immunities that they have as bosses, which they lose on joining.
inline constexpr int kBossesThatJoin[] = {kSorrel, kQuill,  kMarrow, kOdile, kFenn,
                                          kBriony, kAldous, kNettle, kRook};

/// Families whose boost from their class habit is worth half as much again.
inline constexpr int kFavouredFamilies[] = {kBriony,  kJuniper,   kWisp,
                                            kWaxling, kHoneybear, kNightmouse};

/// Never fused in the assembly's chamber.
inline constexpr int kProtectedInChamber[] = {
    kIsolde, kCorvin, kGarrick, kElowen, kOdile,  kAldous,         kNettle, kRook,  kSorrel,
    kQuill,  kMarrow, kTansy,   kFenn,   kBriony, kSorrelUnmasked, kClover, kSable, kLark};

/// Never fused while they stand on neither side.
inline constexpr int kProtectedWhenNeutral[] = {kVesper,     kMorel,       kVeteran, kFerryman,
                                                kBellringer, kGravedigger, kPedlar};

/// A companion of the second scenario. Its joining opens a generic class.
struct Companion {
  int classId;
  int opensClass;
  int laterCycleLevel;  ///< What it rises to on joining in a later cycle.
};

inline constexpr Companion kCompanions[] = {
    {kClover, kGlowhare, 65},
    {kSable, kFoxfire, 125},
    {kLark, kSkydancer, 135},
};

}  // namespace cls
