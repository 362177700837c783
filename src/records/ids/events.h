// The scripts that code starts: events by ev_call, talks by SCRIPT::talkjobset. The game's data
// must hold each of them.
#pragma once

namespace event {

// Changes of scene.
inline constexpr int kReturnToTown = 10;
inline constexpr int kStartStage = 11;
inline constexpr int kNextFloor = 13;
inline constexpr int kStageList = 14;  ///< After an area is chosen or a stage is won.
inline constexpr int kEnterChamber = 15;
inline constexpr int kReloadTown = 16;  ///< After the item world or a session.
inline constexpr int kReturnToTitle = 17;
inline constexpr int kEnterHiddenStage = 23;
inline constexpr int kItemTown = 24;  ///< The rest stop after every tenth floor.
inline constexpr int kReloadItemTown = 26;
inline constexpr int kEnterChamberSecond = 30;  ///< The other way into the chamber.
inline constexpr int kStartHiddenStage = 35;    ///< From a gate that is not the story's.
inline constexpr int kBackground = 70;          ///< Not counted among the running events.
inline constexpr int kAttractDemo = 98;
inline constexpr int kOpening = 99;
inline constexpr int kLeaveGateAway = 2000;  ///< The gate is cancelled outside a town.
inline constexpr int kOrdinaryLast = 1000000;
/// These never run twice at once, and are not counted.
inline constexpr int kSingleInstanceFirst = 1000001;
inline constexpr int kSingleInstanceLast = 1999999;

// Presentations of attacks and skills.
inline constexpr int kActionBase = 2000000;  ///< Plus the skill, or 100 * the weapon type.
inline constexpr int kActionPhaseEnd = 2000003;
inline constexpr int kSymbolStrike = 2004001;
inline constexpr int kSymbolBless = 2004002;
inline constexpr int kSymbolCurse = 2004003;
inline constexpr int kSymbolChange = 2004004;
inline constexpr int kSymbolSummon = 2004005;
inline constexpr int kShortOffset = 10000;  ///< Added for the short form of a presentation.
inline constexpr int kShortActionBase = 2010000;
inline constexpr int kMonsterAttackBase = 2100000;  ///< Plus the family.
inline constexpr int kFallbackAction = 2100000;
inline constexpr int kShortFallbackAction = 2110000;
inline constexpr int kBecomeWeapon = 3000000;
inline constexpr int kBecomeSecondWeapon = 3000002;
inline constexpr int kShortBecomeWeaponOffset = 1000;
/// Plus 100000 * attackers, 10000 * variant, the weapon or family and the place.
inline constexpr int kTeamAttackBase = 3000000;
inline constexpr int kTeamAttackOpeningBase = 3090001;  ///< Plus 100000 * attackers.
inline constexpr int kTowerAttackBase = 3500000;
inline constexpr int kTowerLeaderFallback = 3500001;
inline constexpr int kTowerMemberFallback = 3500002;  ///< Plus the place in the tower.
inline constexpr int kSendFirst = 3600001;            ///< Plus the place in the tower.
inline constexpr int kSymbolTurn = 3601000;
inline constexpr int kSendToSymbol = 3601001;
inline constexpr int kRuleSymbolTurn = 3601002;
inline constexpr int kSymbolVolley = 3601003;
inline constexpr int kSymbolChangesUnit = 3650000;
inline constexpr int kPirateArrivalBase = 3699999;  ///< Plus the crew, from 1.

// The legendary senators, kLegendStep apart.
inline constexpr int kLegendActFirst = 3800001;
inline constexpr int kLegendEntranceFirst = 3800011;
inline constexpr int kLegendStep = 1000;
inline constexpr int kSecondLegendAct = 3801001;
inline constexpr int kThirdLegendAct = 3802001;
inline constexpr int kFourthLegendPleased = 3803001;
inline constexpr int kFourthLegendDispleased = 3803002;
inline constexpr int kAssemblyAfterMovie = 3805006;
inline constexpr int kVesperAnswersPhone = 3909001;
inline constexpr int kMorelAnswersPhone = 3909002;
inline constexpr int kTansyAnswersPhone = 3909003;

}  // namespace event

namespace talk {

inline constexpr int kResume = 30;  ///< Returns to where the game was saved.
inline constexpr int kMainStoryOpening = 101;
inline constexpr int kCannotGiveUp = 610;
inline constexpr int kAfterMovie = 1434;
inline constexpr int kAllStagesCleared = 1436;
/// Picks the ending at the end of the last chapter.
inline constexpr int kChooseEnding = 1438;
/// Ends Vesper's tale.
inline constexpr int kVesperEnding = 1439;
inline constexpr int kDefeat = 1501;
inline constexpr int kSecondStoryOpening = 1701;
inline constexpr int kNothingToSay = 250001;  ///< For a resident without a talk.
inline constexpr int kAssemblyIntro = 2002022;
inline constexpr int kItemWorldKeeper = 2002034;
inline constexpr int kShopkeeper = 2002061;
inline constexpr int kWholeMapFound = 2002078;
inline constexpr int kTutorialArrival = 2002091;
inline constexpr int kTutorialLastFloor = 2002092;
inline constexpr int kTutorialCleared = 2002093;
inline constexpr int kPainterHardWorld = 2002558;
inline constexpr int kAssemblyIntroItemWorld = 2002655;
inline constexpr int kAssemblyIntroHardWorld = 2002656;
inline constexpr int kMusicKeeper = 2002686;
inline constexpr int kMusicKeeperHardWorld = 2002689;
/// Silent once its flag, from flag::kTownSecretFirst, is set.
inline constexpr int kTownSecretFirst = 2002690;
inline constexpr int kTownSecretLast = 2002694;
inline constexpr int kHelp = 2002700;
inline constexpr int kPainter = 2002800;
inline constexpr int kMusicKeeperSecondStory = 2003202;
/// The fourth legendary senator names the gift it wants.
inline constexpr int kLegendDemand = 2690000;
inline constexpr int kPhoneBase = 2700000;  ///< Plus kPhoneStep * (item id - item::kPhoneBase).
inline constexpr int kPhoneStep = 1000;
inline constexpr int kGiftPhoneBase = 2710000;
inline constexpr int kLuckyPhoneRare = 2721000;
inline constexpr int kLuckyPhoneCommon = 2722000;
inline constexpr int kPhoneNoAnswer = 2793000;
inline constexpr int kPhoneInAssembly = 2799000;

// The judgment in a court room. The leader's rank adds a multiple of 10000.
inline constexpr int kJudgeStranger = 2800000;
inline constexpr int kJudgeOwner = 2801000;
inline constexpr int kJudgeStrangerGroup = 2802000;
inline constexpr int kJudgeOwnerGroup = 2803000;
inline constexpr int kGuestJudgeOffset = 100000;      ///< Added when a guest presides.
inline constexpr int kSecondGuestJudgeOffset = 4000;  ///< Added as well for the other guest.
inline constexpr int kRoomTimeUpBase = 3000100;       ///< Plus 1000 * the room kind.
inline constexpr int kMonsterTeacherFarewell = 3037004;
inline constexpr int kFreePainter = 3038001;

// The residents of an item-world town.
inline constexpr int kSpecialistFirst = 4500001;
inline constexpr int kGuestBase = 4600000;  ///< Plus 1000 * the guest and 10 * (the visit + 1).
inline constexpr int kGeoSymbol = 4700000;
inline constexpr int kWeddingFirst = 4800001;
inline constexpr int kMarkerThreshold = 4802000;  ///< A resident with a higher talk shows a marker.
inline constexpr int kTeacherFirst = 4900001;
inline constexpr int kStudentFirst = 4902001;

}  // namespace talk
