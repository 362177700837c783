// The starter campaign's stages that the play-throughs visit, named as data/tables/stages.csv names
// them. A stage id is 100 * map + sub-map.
#pragma once

namespace test::stages {

// The parts come back by division: 101 / 100 is map 1 and 101 % 100 is sub-map 1. This works as
// long as sub-maps stay below 100.
inline constexpr int kLanternLane = 101;
inline constexpr int kToadstoolSteps = 102;
inline constexpr int kMagpieMarket = 103;
inline constexpr int kSnuffersFord = 104;
inline constexpr int kPrismMoor = 201;
inline constexpr int kCannonWall = 202;
inline constexpr int kWitchlightFen = 203;
inline constexpr int kHollowThrone = 204;
// Sub-map numbers may jump: 212 is map 2, sub-map 12, and nothing between 204 and 212 is named
// here.
inline constexpr int kPowderVault = 212;
inline constexpr int kAshfallStair = 301;
inline constexpr int kTheJarhouse = 302;
inline constexpr int kEmberRoad = 303;
inline constexpr int kTollkeepersBridge = 304;
inline constexpr int kAshCellar = 311;
// Map 4 names only sub-maps 1 and 4, so counting up from here would pass through ids without a
// name.
inline constexpr int kReedwalk = 401;
inline constexpr int kTheMireCourt = 404;
inline constexpr int kMillrace = 501;
inline constexpr int kChaffYard = 502;
inline constexpr int kFlourLoft = 503;
inline constexpr int kTheGrindstone = 504;
inline constexpr int kIceboundOrchard = 601;
inline constexpr int kSleetSteps = 602;
inline constexpr int kSnowbellPass = 603;
inline constexpr int kTheWinterDoor = 604;
inline constexpr int kCarriageDrive = 701;
inline constexpr int kHallOfMirrors = 702;
inline constexpr int kTheOrangery = 703;
inline constexpr int kTheBelvedere = 704;
// Map 14 stands between maps 7 and 8. The list is not sorted by id, so a constant's place says
// nothing about its number.
inline constexpr int kDesertersPass = 1401;
inline constexpr int kOwlHollow = 1402;
inline constexpr int kKennelYard = 1403;
inline constexpr int kTheRegimentsGate = 1404;
inline constexpr int kCloisterGate = 801;
inline constexpr int kTheLecturePond = 802;
inline constexpr int kLibraryStacks = 803;
inline constexpr int kExaminationHall = 804;
inline constexpr int kTheRefectory = 805;
inline constexpr int kChancellorsLilyPad = 806;
inline constexpr int kBlackCoatBarracks = 1501;
inline constexpr int kTheSpysTea = 1502;
inline constexpr int kFoxfireWood = 1503;
inline constexpr int kTwentyPaces = 1504;
// Map 12 comes before maps 10 and 11 here.
inline constexpr int kTideline = 1201;
inline constexpr int kTheSaltworks = 1202;
inline constexpr int kStarfallObservatory = 1203;
inline constexpr int kLighthousesHands = 1204;
inline constexpr int kDuneRoad = 1001;
inline constexpr int kFerryStage = 1002;
inline constexpr int kWreckersCove = 1003;
inline constexpr int kTheEmptyHeadland = 1004;
// Map 11, sub-map 1; kToadstoolSteps has a similar name but is 102, on map 1.
inline constexpr int kToadstoolDowns = 1101;
inline constexpr int kSporeCellars = 1102;
inline constexpr int kPuffcapParade = 1103;
inline constexpr int kTheCapThrone = 1104;
inline constexpr int kCrownfallRoad = 1105;
inline constexpr int kHallOfCastRobes = 1106;
inline constexpr int kTheRegentsRest = 1107;
inline constexpr int kBelfryLane = 901;
inline constexpr int kTheMeasuringYard = 902;
inline constexpr int kClockworkLoft = 903;
inline constexpr int kTheGreatBell = 904;
inline constexpr int kHillAfterHill = 1601;
inline constexpr int kLarksRise = 1602;
inline constexpr int kWaxOrchard = 1603;
inline constexpr int kTheRegentsKitchens = 1604;
// Sub-map 14 of map 9, the same map as kBelfryLane (901), although map 16 stands between them.
inline constexpr int kInsideTheBell = 914;
// 1211 / 100 is 12, so a test on the map number alone matches this stage together with kTideline
// (1201).
inline constexpr int kRockPools = 1211;
inline constexpr int kBetweenTheFingers = 1214;
inline constexpr int kTheSeaRoad = 1301;
inline constexpr int kLampRoomStair = 1302;
inline constexpr int kTheLensGallery = 1303;
inline constexpr int kTheOilStores = 1304;
inline constexpr int kEchoHall = 1305;
inline constexpr int kTheWickBridge = 1306;
inline constexpr int kTheLampTop = 1307;
// Map 9 again, sub-map 11.
inline constexpr int kRopeRoom = 911;
// 1011 and 1014 belong to map 10, like kDuneRoad (1001); they are not sub-maps of map 11.
inline constexpr int kTheSunkenLamp = 1011;
inline constexpr int kTheKeepersHut = 1014;

}  // namespace test::stages
