// The unit classes that the rules single out. A family is ten consecutive ids from a multiple of
// ten: its base id is its first tier. Ids are stored in saves, maps and scripts.
#pragma once

namespace cls {

inline constexpr int kNoClass = -1;
inline constexpr int kProbe = 1;  ///< A throw-away unit that measures what can be reached.
/// Comes into a hidden stage once the assembly has let intruders in.
inline constexpr int kHiddenStageIntruder = 23;

// The story's cast.
inline constexpr int kWren = 10;  ///< The hero of the main story.
inline constexpr int kIsolde = 20;
inline constexpr int kVesper = 30;  ///< The hero of the second scenario.
inline constexpr int kCorvin = 40;
inline constexpr int kMaud = 50;
inline constexpr int kLinnet = 70;
inline constexpr int kGarrick = 80;
inline constexpr int kElowen = 90;
/// Counts as humanoid whatever his class row says, as do the next two.
inline constexpr int kTobin = 100;
inline constexpr int kPip = 110;
inline constexpr int kBramble = 120;
inline constexpr int kBrambleTrueForm = 130;
inline constexpr int kUsurper = 140;  ///< A boss with two forms.

// Allies won through side stories and petitions.
inline constexpr int kSorrel = 200;
inline constexpr int kQuill = 210;
inline constexpr int kMarrow = 220;
inline constexpr int kOdile = 230;
inline constexpr int kDunstan = 240;
inline constexpr int kTansy = 250;
inline constexpr int kMorel = 260;  ///< The Puffcaps' elder.
inline constexpr int kFenn = 270;
inline constexpr int kBriony = 280;
inline constexpr int kAldous = 290;
inline constexpr int kNettle = 300;
inline constexpr int kRook = 310;

// Guests of the additional content, kGuestStep apart.
inline constexpr int kGuestFirst = 320;
inline constexpr int kBarnaby = 320;
inline constexpr int kHadley = 330;
inline constexpr int kJuniper = 340;
inline constexpr int kOsric = 350;
inline constexpr int kPrudence = 360;
inline constexpr int kTamsin = 370;
inline constexpr int kGrannyTallow = 380;
inline constexpr int kMidge = 390;
inline constexpr int kWick = 400;
inline constexpr int kOchre = 410;
inline constexpr int kGuestLast = 410;
inline constexpr int kGuestStep = 10;

// Bosses.
inline constexpr int kQuillEnraged = 420;
inline constexpr int kMaskedKnight = 500;  ///< His level never counts for the party's record.
inline constexpr int kSnuffer = 510;
inline constexpr int kGloamwitch = 520;
inline constexpr int kAshCaptain = 530;
inline constexpr int kCinderCaptain = 540;
inline constexpr int kTollkeeper = 550;
inline constexpr int kMimic = 580;  ///< Favours skills 1071 to 1073.
inline constexpr int kHollowRegent = 590;
inline constexpr int kNightHerald = 600;
inline constexpr int kMireQueen = 610;
inline constexpr int kFrostWarden = 620;
inline constexpr int kUsurperDouble = 630;
inline constexpr int kVeteran = 640;
inline constexpr int kFerryman = 650;
inline constexpr int kBellringer = 660;
inline constexpr int kGravedigger = 670;
inline constexpr int kPedlar = 680;
inline constexpr int kMinstrel = 690;
inline constexpr int kPilgrim = 700;
inline constexpr int kColossus = 710;
inline constexpr int kColossusLeftHand = 720;
inline constexpr int kColossusRightHand = 730;
inline constexpr int kColossusPrototype = 740;
inline constexpr int kGeoSpirit = 760;  ///< Takes no damage from a geo chain.
inline constexpr int kPuffcapKing = 800;
inline constexpr int kPirateKing = 810;
inline constexpr int kTyrant = 830;  ///< Never joins a team attack, nor is joined.
inline constexpr int kSorrelUnmasked = 840;
inline constexpr int kRestrictedGuestA = 850;  ///< Has a back view of its own, as has the next.
inline constexpr int kRestrictedGuestB = 860;

// Generic classes, whose units the player creates and names.
inline constexpr int kGenericFirst = 1000;
inline constexpr int kGenericLast = 2299;
inline constexpr int kTiersPerFamily = 6;
inline constexpr int kHumanFirst = 1000;
inline constexpr int kWatchman = 1010;
inline constexpr int kWatchwoman = 1020;
inline constexpr int kKindler = 1030;      ///< The first three tiers are one for each element.
inline constexpr int kCandlewitch = 1040;  ///< Likewise.
inline constexpr int kBrawler = 1050;
inline constexpr int kShadowstep = 1060;  ///< May strike twice.
inline constexpr int kLampmaster = 1070;
inline constexpr int kPikewarden = 1090;
inline constexpr int kOutlaw = 1100;
inline constexpr int kSurveyor = 1110;  ///< Takes no damage from a geo chain.
inline constexpr int kDuellist = 1120;
inline constexpr int kFlintlock = 1130;
inline constexpr int kMagpie = 1140;  ///< The thief.
inline constexpr int kHerbalist = 1150;
inline constexpr int kFowler = 1160;
inline constexpr int kBeastfriend = 1170;
inline constexpr int kEmberblade = 1180;  ///< Follows an attack with a spell.
inline constexpr int kWayfarer = 1190;
inline constexpr int kSkydancer = 1200;  ///< Glides instead of walking.
inline constexpr int kHumanLast = 1999;
inline constexpr int kMonsterFirst = 2000;
inline constexpr int kDormouse = 2010;
inline constexpr int kWisp = 2030;
inline constexpr int kThornhound = 2040;
inline constexpr int kMothling = 2050;
inline constexpr int kStoneback = 2060;
inline constexpr int kPuffcap = 2070;  ///< The servant species; explodes when thrown.
inline constexpr int kGloamcat = 2090;
inline constexpr int kBarrowkin = 2120;
inline constexpr int kReedpiper = 2130;
inline constexpr int kMossfrog = 2140;
inline constexpr int kDuskowl = 2150;
inline constexpr int kWaxling = 2160;    ///< As a weapon, shields its wielder from ailments.
inline constexpr int kBellgolem = 2170;  ///< As a senator, cannot be bribed.
inline constexpr int kEmberdrake = 2180;
inline constexpr int kHoneybear = 2190;
inline constexpr int kStarstag = 2200;          ///< Has no element resistances.
inline constexpr int kStrawman = 2210;          ///< Reviving one does not count as a revival.
inline constexpr int kStrawmanBorrower = 2216;  ///< Uses the Glowhare's attack scripts.
inline constexpr int kGlowhare = 2220;
inline constexpr int kFoxfire = 2230;
inline constexpr int kNightmouse = 2240;
inline constexpr int kMonsterFamilyLast = 2249;
inline constexpr int kMonsterLast = 2299;

// Objects that stand on the map as units.
inline constexpr int kCannon = 2300;
inline constexpr int kTurretTwo = 2301;
inline constexpr int kTurretThree = 2302;
inline constexpr int kTurretFirst = 2300;
inline constexpr int kTurretLast = 2309;
inline constexpr int kChest = 2400;
inline constexpr int kChestLast = 2409;
inline constexpr int kLevelSphere = 2410;
inline constexpr int kTreasureFirst = 2400;
inline constexpr int kTreasureLast = 2499;
inline constexpr int kChangingSymbol = 2600;  ///< The stage symbol that turns units into monsters.
inline constexpr int kShootingSymbol = 2601;
inline constexpr int kRuleSymbol = 2602;
inline constexpr int kStageSymbolFirst = 2600;
inline constexpr int kStageSymbolLast = 2609;
inline constexpr int kItemSovereign = 2700;  ///< The boss of an item's hundredth floor.
inline constexpr int kGeoSymbol = 2800;
inline constexpr int kWanderingGeoSymbol = 2801;
inline constexpr int kGeoSymbolFirst = 2800;
inline constexpr int kGeoSymbolLast = 2809;

// Townsfolk and other named minor units.
inline constexpr int kTownsfolkFirst = 2900;
inline constexpr int kWeaponSeller = 2900;
inline constexpr int kArmourer = 2901;
inline constexpr int kGrocer = 2902;
inline constexpr int kNurse = 2903;
inline constexpr int kGatekeeper = 2904;
inline constexpr int kSenateClerk = 2905;
inline constexpr int kItemGuide = 2906;
inline constexpr int kTownMonsterFirst = 2907;  ///< These come back stronger after a defeat.
inline constexpr int kTownDormouse = 2907;
inline constexpr int kTownHound = 2909;
inline constexpr int kTownMoth = 2910;
inline constexpr int kTownCat = 2911;
inline constexpr int kTownFrog = 2912;
inline constexpr int kTownMonsterLast = 2912;
inline constexpr int kNightWatchman = 2913;
inline constexpr int kNightWatchwoman = 2914;
inline constexpr int kIdler = 2915;
inline constexpr int kTownHumanoidLast = 2915;  ///< 2907 to here are listed as humans.
inline constexpr int kTobinInTown = 2918;
inline constexpr int kPipInTown = 2919;
inline constexpr int kErrandChild = 2920;
inline constexpr int kMusicSeller = 2921;
inline constexpr int kVoicedTownsfolkFirst = 2923;
inline constexpr int kBaker = 2923;
inline constexpr int kCarter = 2924;
inline constexpr int kSweep = 2925;
inline constexpr int kStudent = 2926;
inline constexpr int kStargazer = 2927;
inline constexpr int kVoicedTownsfolkLast = 2927;
inline constexpr int kTownSpot = 2931;  ///< An unseen thing to examine.
inline constexpr int kTownPuffcap = 2988;
inline constexpr int kClover = 3020;  ///< Vesper's first companion, a Glowhare.
inline constexpr int kSable = 3023;   ///< Her second, a Foxfire.
inline constexpr int kLark = 3024;    ///< Her third, a Skydancer.
inline constexpr int kFourthCompanion = 3025;
inline constexpr int kFifthCompanion = 3026;
inline constexpr int kMaskedTownsman = 3055;  ///< Shows the Wisp's face.
inline constexpr int kPuffcapExtraA = 3503;
inline constexpr int kPuffcapExtraB = 3517;
inline constexpr int kChamberGuardFirst = 3700;
inline constexpr int kChamberGuardLast = 3702;

/// The base id of the family that a class belongs to.
constexpr int family(int id) { return id / 10 * 10; }
constexpr bool isGeneric(int id) { return id >= kGenericFirst && id <= kGenericLast; }
constexpr bool isTurret(int id) { return id >= kTurretFirst && id <= kTurretLast; }
constexpr bool isChest(int id) { return id >= kChest && id <= kChestLast; }
/// A chest or a level sphere.
constexpr bool isTreasure(int id) { return id >= kTreasureFirst && id <= kTreasureLast; }
constexpr bool isStageSymbol(int id) { return id >= kStageSymbolFirst && id <= kStageSymbolLast; }
constexpr bool isGeoSymbol(int id) { return id >= kGeoSymbolFirst && id <= kGeoSymbolLast; }

}  // namespace cls
