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

// Lists that the rules go through in a fixed order.

/// The senators' classes, in the order of the factions' flags and petitions.
inline constexpr int kFactions[] = {kDormouse,  kGloamcat,   kBellgolem,
                                    kBarrowkin, kEmberdrake, kHoneybear};

/// The family that each bill from the first that opens one admits, in the order of their flags.
inline constexpr int kFamilyOfBill[] = {kPikewarden, kOutlaw,  kBeastfriend, kSurveyor,
                                        kEmberblade, kBrawler, kShadowstep,  kFlintlock,
                                        kDuellist,   kFowler,  kLampmaster};

/// The classes that a stage rule turns units into, in the order of their flags.
inline constexpr int kRuleClasses[] = {
    kDormouse, kWisp,     kThornhound, kMothling,   kStoneback,
    kPuffcap,  kGloamcat, kBarrowkin,  kReedpiper,  kMossfrog,
    kDuskowl,  kWaxling,  kBellgolem,  kEmberdrake, kHoneybear,
    kStarstag, kStrawman, kTansy,      kBramble,    kWanderingGeoSymbol,
    kGlowhare, kFoxfire,
};

/// One of these answers the battle phone's first number.
inline constexpr int kFirstNumberClasses[] = {kVeteran, kFerryman, kBellringer, kGravedigger,
                                              kPedlar};

/// Who leaves the party at a new cycle, in this order; the guests follow.
inline constexpr int kStoryCharacters[] = {
    kBramble,        kTobin,          kPip,    kVesper, kCorvin, kMaud,  kLinnet,
    kGarrick,        kElowen,         kMorel,  kClover, kSable,  kLark,  kFourthCompanion,
    kFifthCompanion, kSorrel,         kQuill,  kMarrow, kOdile,  kTansy, kFenn,
    kBriony,         kSorrelUnmasked, kAldous, kNettle, kRook};

/// The class that each guest stage, from the first on, brings to the party.
inline constexpr int kGuestOfStage[] = {kWick,     kBarnaby, kHadley,       kJuniper, kOsric,
                                        kPrudence, kOchre,   kGrannyTallow, kTamsin,  kMidge};

}  // namespace cls
