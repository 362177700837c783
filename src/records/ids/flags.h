// The game flags that code reads or writes, for f_get, f_on and f_off. Scripts use the same
// numbers and the save file stores them, so a number never changes. The rest belong to scripts.
#pragma once

namespace flag {

inline constexpr int kCount = 6144;

// Scratch flags of the running talk; closing the talk clears them.
inline constexpr int kTalkScratchFirst = 0;
inline constexpr int kChoiceFirst = 21;  ///< Plus the option that the player picked.
inline constexpr int kChoiceLast = 28;
inline constexpr int kTalkScratchLast = 99;

// Story progress. Chapter n owns the flags from n * 100, one for each of its scenes.
inline constexpr int kChapterCount = 13;
inline constexpr int kSecondChapterCount = 5;
constexpr int scene(int chapter, int number) { return chapter * 100 + number; }
constexpr int chapterStarted(int chapter) { return scene(chapter, 1); }
constexpr int chapterFinished(int chapter) { return scene(chapter, 99); }
/// Chapters count from 1 in the second scenario too.
constexpr int secondChapterFinished(int chapter) { return 4999 + chapter * 100; }

inline constexpr int kLastingStoryMark = 312;  ///< Survives into a new cycle.
inline constexpr int kFixedChestLevel = 313;   ///< Battle chests hold the loot of level 10.
inline constexpr int kPipJoined = 410;
inline constexpr int kTobinJoined = 509;
inline constexpr int kNoSpoilsBattle = 1114;       ///< No money, stealing or change of equipment.
inline constexpr int kLateStorySkillKnown = 1305;  ///< Lists skill::kLateStory.
inline constexpr int kLinnetAvailable = 1306;

// Side stories and endings: each is set once its story is over, unless it says Started.
inline constexpr int kTansyStoryStarted = 1401;  ///< Also lists skill::kTansyFinale.
inline constexpr int kTansyStoryDone = 1402;
inline constexpr int kSorrelStoryDone = 1404;
inline constexpr int kQuillStoryDone = 1406;
inline constexpr int kIsoldeStaysBehind = 1407;  ///< She may not leave the base panel.
inline constexpr int kFennEnding = 1410;
inline constexpr int kMorelStoryStarted = 1412;
inline constexpr int kMorelStoryDone = 1413;
inline constexpr int kMarrowStoryDone = 1415;
inline constexpr int kTyrantDefeated = 1417;
inline constexpr int kEarlyEnding = 1419;
inline constexpr int kDarkEnding = 1420;
inline constexpr int kBrionyStoryStarted = 1421;
inline constexpr int kBrionyStoryDone = 1422;
inline constexpr int kOdileStoryDone = 1424;
inline constexpr int kVeteranStoryDone = 1426;
inline constexpr int kElowenStoryDone = 1428;
inline constexpr int kVesperEnding = 1429;
inline constexpr int kDarkestEnding = 1430;
inline constexpr int kRivalEndingFirst = 1431;
inline constexpr int kBrambleEnding = 1432;
inline constexpr int kTrueEnding = 1433;
inline constexpr int kTalkAfterMovie = 1435;  ///< The end of a movie opens talk::kAfterMovie.
inline constexpr int kAllStagesTalkSeen = 1436;
inline constexpr int kRivalEndingSecond = 1437;
inline constexpr int kChallengeOneDone = 1442;
inline constexpr int kChallengeTwoDone = 1444;
inline constexpr int kChallengeThreeDone = 1446;
inline constexpr int kChallengeFourDone = 1448;

// The town's introductions. A new cycle sets them, so that none is shown twice.
inline constexpr int kHiddenStagesIntroSeen = 1515;
inline constexpr int kAssemblyIntroSeen = 1520;
/// One for each facility, kFacilityIntroStep apart.
inline constexpr int kFacilityIntroFirst = 1530;
inline constexpr int kFacilityIntroLast = 1570;
inline constexpr int kFacilityIntroStep = 10;

// The guided first visit to the item world.
inline constexpr int kTutorialArrivalTalk = 1581;
inline constexpr int kTutorialLastFloorTalk = 1582;
inline constexpr int kTutorialLastFloorCleared = 1583;
inline constexpr int kTutorialTalksOver = 1585;
inline constexpr int kStorageFull = 1586;  ///< Answer to a script: bag and warehouse are both full.
inline constexpr int kTutorialEndsOnThirdFloor = 1598;
inline constexpr int kItemWorldTutorial = 1599;  ///< Only the prepared item may be entered.

// Answers to a script: how many pieces of the treasure map the party has.
inline constexpr int kFewMapPieces = 1955;   ///< 1 or 2.
inline constexpr int kSomeMapPieces = 1956;  ///< 3 to 7.
inline constexpr int kMostMapPieces = 1957;  ///< 8 to 15.

// Cycles and lasting records.
inline constexpr int kLaterCycle = 2000;  ///< The game has been cleared at least once.
inline constexpr int kEndingSave = 2001;  ///< Set while the save screen after an ending is open.
inline constexpr int kNewCycleStarted = 2002;
inline constexpr int kGreatItemBossDefeated = 2012;
inline constexpr int kManyForcedBills = 2013;  ///< Fifty bills were settled by force.
inline constexpr int kAllHospitalPrizes = 2014;
inline constexpr int kGiveUpForbidden = 2020;  ///< Giving up opens a talk instead.
inline constexpr int kMainStoryCleared = 2040;
inline constexpr int kFennEndingSeen = 2041;
inline constexpr int kSecondScenarioOffered = 2042;
inline constexpr int kPirateRaidArriving = 2051;
/// The explored item found no room and waits in the shop.
inline constexpr int kSpareItemKept = 2053;
inline constexpr int kMonsterChangeTaught = 2060;

// Ending routes.
inline constexpr int kDarkRoute = 2100;
inline constexpr int kDarkestRoute = 2101;
inline constexpr int kBrambleRoute = 2102;  ///< Bramble has reached level 1000.
inline constexpr int kIsoldeDefeated = 2103;
/// Opens the last class family; guests join at their full level.
inline constexpr int kStoryMastered = 2104;
inline constexpr int kBrambleBeatUsurper = 2105;

// Scenes and stage entry.
/// The player said yes to the question about the stage's scene.
inline constexpr int kStageSceneChoice = 2200;
inline constexpr int kStageListOpen = 2202;
inline constexpr int kTalkSkipAllowed = 2203;
inline constexpr int kTalkSkipped = 2205;
inline constexpr int kStageHasDiscoveryTalk = 2210;
inline constexpr int kIntruderComes = 2220;  ///< A wandering foe joins this stage.
inline constexpr int kStrongestPiratesAllowed = 2221;

// Event items that the party holds: the item's id plus kEventItemOffset.
inline constexpr int kEventItemOffset = 400;
inline constexpr int kEventItemFirst = 2251;
inline constexpr int kEventItemLastKept = 2259;  ///< The last that survives into a new cycle.
inline constexpr int kEventItemLast = 2260;

// The five hidden finds of the town; all five set kAllTownSecrets.
inline constexpr int kTownSecretFirst = 2270;
inline constexpr int kTownSecretLast = 2274;

// Raised by a script to say which shop or room the player is in.
inline constexpr int kWeaponShop = 2300;
inline constexpr int kArmourShop = 2301;
inline constexpr int kGeneralShop = 2302;
/// The stage is left without entering its hidden stage.
inline constexpr int kNormalStageExit = 2303;
inline constexpr int kPrizeShop = 2304;  ///< Sells bonus-gauge prizes in the item world.
inline constexpr int kPhoneShop = 2305;
inline constexpr int kBribeShop = 2306;
inline constexpr int kRoomServiceUsed = 2307;  ///< The room's shop or assembly has been visited.
inline constexpr int kCannotPayFee = 2308;     ///< Answer to a script.
inline constexpr int kSnackShop = 2309;
inline constexpr int kChestsTalk = 2310;    ///< A town chest opens a talk instead of its lid.
inline constexpr int kPeacefulRoom = 2311;  ///< Neutral units stay neutral when hit or robbed.
inline constexpr int kRareGearShop = 2312;
/// Ends on turn 3; clearing it is worth three item levels.
inline constexpr int kTimedRoom = 2313;
inline constexpr int kBonusRoom = 2318;  ///< Clearing it is worth three item levels.
inline constexpr int kFreeRepaint = 2330;
inline constexpr int kItemTownMark = 2344;  ///< Cleared whenever an item-world town is built.
inline constexpr int kSpecialFloorGranted = 2346;

// The boss of the current item-world floor.
inline constexpr int kItemGeneralFloor = 2550;    ///< Every tenth floor.
inline constexpr int kItemKingFloor = 2551;       ///< Every thirtieth floor.
inline constexpr int kItemSovereignFloor = 2552;  ///< The hundredth floor.

// Town chests that have been opened.
inline constexpr int kTownChestFirst = 2600;
inline constexpr int kTownChestFreeFirst = 2622;  ///< Counted as opened without a chest.
inline constexpr int kTownChestFreeSecond = 2623;
inline constexpr int kTownChestLast = 2638;
inline constexpr int kAllTownChests = 2699;

// Which stage of the second scenario a loaded game was saved in.
inline constexpr int kResumeStageFirst = 2700;
inline constexpr int kResumeStageLast = 2703;

// Open stages.
inline constexpr int kStarterHiddenStageA = 2807;
inline constexpr int kStarterHiddenStageB = 2961;
/// Story stages have unlock flags from here on.
inline constexpr int kStoryStageUnlockFirst = 3000;
inline constexpr int kFirstStageOpen = 3001;
inline constexpr int kBill103Passed = 3091;
inline constexpr int kBill105Passed = 3096;

// Side stories that a bill has opened.
inline constexpr int kTansyStoryOpen = 3121;
inline constexpr int kFennStoryOpen = 3122;
inline constexpr int kMarrowStoryOpen = 3123;
inline constexpr int kVeteranStoryOpen = 3124;
inline constexpr int kElowenStoryOpen = 3125;
inline constexpr int kEarlyEndingOpen = 3126;
inline constexpr int kQuillStoryOpen = 3127;
inline constexpr int kOdileStoryOpen = 3128;
inline constexpr int kSorrelStoryOpen = 3129;
inline constexpr int kMorelStoryOpen = 3130;
inline constexpr int kBrionyStoryOpen = 3131;
inline constexpr int kTrainingCaveOpen = 3141;
inline constexpr int kTyrantStoryOpen = 3151;
inline constexpr int kBill101Passed = 3195;

// Pieces of the treasure map: kMapPieceBase plus the pirate crew, 1 to 16.
inline constexpr int kMapPieceItemOffset = 1400;  ///< Added to a piece's item id.
inline constexpr int kMapPieceBase = 3200;
inline constexpr int kMapPieceFirst = 3201;
inline constexpr int kMapPieceLast = 3216;
inline constexpr int kAnyMapPiece = 3217;
inline constexpr int kWholeMapTalkSeen = 3219;
inline constexpr int kWholeMap = 3220;

// The hard world: the valley's mirror, with far stronger foes.
inline constexpr int kHardWorld = 3221;
inline constexpr int kVesperJoined = 3222;
inline constexpr int kMorelJoined = 3223;
inline constexpr int kVesperInHardWorld = 3224;
inline constexpr int kLinnetJoined = 3225;
inline constexpr int kLinnetInHardWorld = 3226;

inline constexpr int kAllTownSecrets = 3229;
inline constexpr int kHiddenStagesEnabled = 3230;
inline constexpr int kMusicStartsAtOnce = 3240;  ///< Preparing a track also starts it.
inline constexpr int kHardGeoLayout = 3241;  ///< This floor has the hard world's own geo panels.
/// One for each class-opening bill, in the bills' order.
inline constexpr int kFamilyOpenedFirst = 3250;
inline constexpr int kFamilyOpenedLast = 3260;
inline constexpr int kBill102Passed = 3291;

// Passed bills.
inline constexpr int kBattleScratch = 3300;  ///< Cleared when the results of a battle start.
inline constexpr int kShopSellsBelts = 3301;
inline constexpr int kShopSellsShoes = 3302;
inline constexpr int kShopSellsGlasses = 3303;
inline constexpr int kShopSellsCharms = 3304;
inline constexpr int kTripleExperience = 3310;  ///< For the next defeated foe.
inline constexpr int kBonusGaugeBoost = 3311;   ///< For the next battle.
/// Only Puffcaps may leave the base panel in the next battle.
inline constexpr int kServantsOnly = 3312;
inline constexpr int kSenatorSeat = 3313;          ///< Wren sits in the senate.
inline constexpr int kExtraNameCharacters = 3314;  ///< Name entry offers the character groups.
inline constexpr int kBill11Passed = 3315;
inline constexpr int kFirstRestrictedGuestInvited = 3316;
inline constexpr int kSecondRestrictedGuestInvited = 3317;

// Petitions: the bills that others bring to Wren as a senator.
inline constexpr int kMoneyPetitionHeard = 3320;
inline constexpr int kServantPetitionHeard = 3321;
/// Five petitions, each offered after the one before.
inline constexpr int kPetitionChainFirst = 3322;
inline constexpr int kPetitionChainLast = 3326;
inline constexpr int kCorvinPetitionWon = 3327;
inline constexpr int kElowenPetitionWon = 3328;
inline constexpr int kGarrickPetitionWon = 3329;
inline constexpr int kUnlistedPetitionWon = 3330;
inline constexpr int kIntrudersAllowed = 3331;
inline constexpr int kLastPetitionOffered = 3332;
/// One for each of the six factions, won or lost.
inline constexpr int kFactionPetitionFirst = 3333;
inline constexpr int kFactionPetitionLast = 3338;
inline constexpr int kGiftPetitionFirst = 3339;  ///< Three petitions that each ask for an item.
inline constexpr int kGiftPetitionLast = 3341;
inline constexpr int kPrizeSwordGiven = 3342;
inline constexpr int kFactionDoubledFirst = 3343;  ///< That faction's votes count twice.
inline constexpr int kFactionDoubledLast = 3348;
inline constexpr int kSecondCompanionRecruited = 3349;
inline constexpr int kThirdCompanionRecruited = 3350;
inline constexpr int kDonationPetitionFirst = 3351;  ///< Ten petitions for ever more money.
inline constexpr int kDonationPetitionLast = 3360;
inline constexpr int kFactionMoodFirst = 3361;  ///< Two for each faction: pleased, then displeased.
/// The last faction's pair also picks what a cannon fires.
inline constexpr int kShotKindOne = 3371;
inline constexpr int kShotKindTwo = 3372;
inline constexpr int kFactionMoodLast = 3372;
inline constexpr int kSorrelRecruited = 3373;
inline constexpr int kQuillRecruited = 3374;
inline constexpr int kMarrowRecruited = 3375;
inline constexpr int kOdileRecruited = 3376;
inline constexpr int kFennRecruited = 3377;
inline constexpr int kBrionyRecruited = 3378;
inline constexpr int kTansyRecruited = 3379;
/// Any of these returns to the assembly after a movie.
inline constexpr int kAssemblyAfterMovieFirst = 3380;
inline constexpr int kAssemblyAfterMovieLast = 3385;
inline constexpr int kAldousPetitionWon = 3386;
inline constexpr int kNettlePetitionWon = 3387;
inline constexpr int kRookPetitionWon = 3388;
inline constexpr int kFirstCompanionRecruited = 3389;

// Locks and switches of the rules.
inline constexpr int kPlainBattle = 3400;  ///< No stage intro and no information windows.
inline constexpr int kCampOrderLocked = 3401;
inline constexpr int kLiftLocked = 3402;
inline constexpr int kNoStageRules = 3403;  ///< No stage symbol is in force.
/// Set by the second scenario; survives into a new cycle.
inline constexpr int kLessonsSkipped = 3404;
/// Monsters can become weapons and catch thrown units.
inline constexpr int kMonsterWeaponsEnabled = 3405;
inline constexpr int kCampaignStarted = 3406;
inline constexpr int kFloorMusicMayChange = 3407;
/// Every monster counts as taught the second change.
inline constexpr int kAllMonstersChange = 3408;

// Which town the party is in.
inline constexpr int kMainTown = 3410;
inline constexpr int kSideTownA = 3411;
inline constexpr int kHardWorldTown = 3412;
inline constexpr int kItemWorldTown = 3413;  ///< A town or room inside an item.
inline constexpr int kSideTownB = 3414;
inline constexpr int kSecondScenario = 3415;
/// Stands in for kSecondScenario during the visit.
inline constexpr int kHardWorldFromSecondScenario = 3416;

// While one of these is set, event (flag + kAutoEventOffset) is kept running.
inline constexpr int kAutoEventFirst = 3501;
inline constexpr int kAutoEventLast = 3532;
inline constexpr int kAutoEventOffset = 996500;

// The battle and its presentation scripts.
inline constexpr int kEnemyPhase = 3600;
inline constexpr int kTeamAttack = 3601;  ///< Plus the number of partners, which is set as well.
inline constexpr int kTeamAttackLast = 3604;
inline constexpr int kSkillInProgress = 3605;
inline constexpr int kUsurperWounded = 3606;  ///< At half HP or below.
inline constexpr int kUsurperUnmasked = 3607;
inline constexpr int kActorHasSpecialAnimation = 3608;
/// A tower reaches 2 or 3 panels, whatever its height.
inline constexpr int kShortTowerReach = 3609;
inline constexpr int kTowerAttack = 3610;
inline constexpr int kTowerAttackMemberFirst = 3611;  ///< Plus the place in the tower.
inline constexpr int kDecodeSliceHalf = 3621;
inline constexpr int kDecodeSliceFifth = 3622;
inline constexpr int kDecodeSliceTenth = 3623;
inline constexpr int kDecodeSliceDouble = 3624;
inline constexpr int kSendInProgress = 3630;  ///< Plus the height of the tower that is sent.
inline constexpr int kSendMemberFirst = 3631;
inline constexpr int kSendLast = 3640;
inline constexpr int kSymbolSceneDone = 3650;  ///< Lets a stage symbol's script end.
inline constexpr int kBonusGaugeAtActor = 3660;
inline constexpr int kActorsUseCellHeight = 3670;
inline constexpr int kAntiAliasingOff = 3700;
inline constexpr int kGentleShake = 3710;
inline constexpr int kVoiceModeTwo = 3755;
inline constexpr int kVoiceModeOne = 3756;
inline constexpr int kVoiceModeZero = 3757;
inline constexpr int kStageRuleEffectBase = 3800;  ///< Plus the effect kind of the rule that fires.
inline constexpr int kRareTeamAttack = 3900;
inline constexpr int kVariantFirst = 3901;  ///< One of three, for a script to vary its lines.
inline constexpr int kVariantLast = 3903;
/// Which class a changing rule turned its target into.
inline constexpr int kRuleClassFirst = 3951;
inline constexpr int kRuleClassLast = 3972;
inline constexpr int kPresentationReady = 3990;  ///< Set by a script when the code may go on.

// Developer switches. What the numbered ones force depends on who asks.
inline constexpr int kForceChance = 4000;    ///< Rare things always happen.
inline constexpr int kForceVariant1 = 4001;  ///< Or pirate crew 1, or the first legendary senator.
inline constexpr int kForceVariant2 = 4002;
inline constexpr int kForceVariant3 = 4003;
inline constexpr int kForceVariant4 = 4004;
inline constexpr int kForceCrewBase = 4000;  ///< Plus the pirate crew, 1 to 18.
inline constexpr int kForceCrewFirst = 4001;
inline constexpr int kForceCrew17 = 4017;
inline constexpr int kForceCrewLast = 4018;
inline constexpr int kForceMonsterAnimation = 4090;
inline constexpr int kHidePanels = 4093;
inline constexpr int kFreeSkills = 4094;
inline constexpr int kNoMusicPreload = 4099;
/// Four challenge stories, each opened by a bill.
inline constexpr int kChallengeOpenFirst = 4200;
inline constexpr int kChallengeOpenLast = 4203;
inline constexpr int kForceFloorFirst = 4400;  ///< Plus the item-world floor to start on.
inline constexpr int kForceFloorLast = 4499;
inline constexpr int kForceSpecialFloor = 4500;

// The second scenario.
inline constexpr int kSecondStoryBegun = 5000;
inline constexpr int kSecondStoryServantBill = 5020;  ///< Offers the servants-only bill.
/// Vesper and her first companion lead; one skill only.
inline constexpr int kSecondStoryDuel = 5024;
inline constexpr int kSecondCompanionRevealed = 5105;
inline constexpr int kNoSpecialDefeatRecord = 5306;

}  // namespace flag
