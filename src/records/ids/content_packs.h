// What the additional content packs bring, and what stays hidden without them.
#pragma once

#include "records/ids/classes.h"
#include "records/ids/items.h"

namespace content {

/// An item that only exists with its pack installed.
struct PackItem {
  int itemId;
  int pack;
};
inline constexpr PackItem kPackItems[] = {{item::kOvenGloves, 4},    {item::kGreatNeedle, 6},
                                          {item::kCakeKnife, 7},     {item::kToastingFork, 8},
                                          {item::kFiddleBow, 11},    {item::kStartingPistol, 12},
                                          {item::kYuleSplitter, 15}, {item::kCurtainRod, 16}};

/// The music shop lists the tracks of a group (their default flags) only while that guest's
/// pack is installed.
struct HiddenGroup {
  int classId;
  char group;
};
inline constexpr HiddenGroup kHiddenGroups[] = {{cls::kBarnaby, 4},
                                                {cls::kHadley, 8},
                                                {cls::kJuniper, 12},
                                                {cls::kOsric, 16},
                                                {cls::kPrudence, 20},
                                                {cls::kTamsin, 24},
                                                {cls::kGrannyTallow, 28},
                                                {cls::kMidge, 32},
                                                {cls::kWick, 36},
                                                {cls::kRestrictedGuestA, 40},
                                                {cls::kRestrictedGuestB, 40},
                                                {cls::kOchre, 44}};

}  // namespace content
