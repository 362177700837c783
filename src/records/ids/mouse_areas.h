// The numbers under which screens register what the mouse can touch. Areas, lists and scroll bars
// are numbered apart, so one number can stand for one of each.
#pragma once

/// A menu made of plain areas with consecutive ids: one hover area for each row and, where the menu
/// scrolls, one for each arrow after them.
struct MenuAreas {
  // Its id need not come just before firstRow: kEquipItems has box 4000 and rows from 4003, and
  // kSaveSlots has its box, 6003, after its rows. Take both from the struct instead of deriving
  // one from the other.
  int box;  ///< The left-button area over all rows.
  // The rows take the ids firstRow to firstRow + rows - 1, without gaps.
  int firstRow;
  // The arrow ids are counted from this, so a larger value also pushes them up into whatever is
  // numbered next. With 8 rows instead of 7, the down arrow of kShopSellList would become 3521,
  // which is kShopSellYes.
  int rows;
  // Menus written with three values get false. It changes the result of hoverAreas() alone; the
  // arrow methods return a number either way.
  bool scrolls = false;

  // The index counts from 0 and is not checked: row(rows) gives the same id as upArrow().
  constexpr int row(int index) const { return firstRow + index; }
  // Meaningful just for a menu that scrolls. For kYesNoQuestion it would give 2504 + 2 = 2506,
  // which is kHelpPreviousPage.
  constexpr int upArrow() const { return firstRow + rows; }
  // For kShopSellList this is 3512 + 7 + 1 = 3520, the last id that the list takes up.
  constexpr int downArrow() const { return firstRow + rows + 1; }
  // The box is not counted. Starting at firstRow, this many consecutive ids cover the rows and
  // then the arrows: 9 for kShopSellList (3512 to 3520), 3 for kShopMenu.
  constexpr int hoverAreas() const { return scrolls ? rows + 2 : rows; }
};

namespace mouse_area {

// The whole screen. These always exist.
inline constexpr int kLeftButton = 10001;
inline constexpr int kRightButton = 10002;
inline constexpr int kHover = 10003;
// The whole-screen areas lie above this number and the areas of the screens below it, the highest
// of those here being 6008. New screen areas have to stay in the lower range to remain distinct
// from the buttons and the hover area.
inline constexpr int kLastScreenArea = 9999;
/// The box of a list that takes no click.
inline constexpr int kNoArea = -1;

// The save screen.
inline constexpr MenuAreas kSaveQuestion{1000, 1001, 2};

// The camp.
inline constexpr int kCampBagPanel = 2000;
inline constexpr int kCampWarehousePanel = 2001;
inline constexpr int kCampTransferItem = 2002;
inline constexpr int kCampSortItems = 2003;
inline constexpr int kCampSwitchList = 2004;
inline constexpr int kCampExchangeUnits = 2005;
inline constexpr int kCampInsertUnit = 2006;

// Panels that any scene can show.
inline constexpr int kItemPanelPage = 2007;
inline constexpr int kStatusNextPage = 2500;
inline constexpr int kStatusSortSkills = 2501;
inline constexpr int kStatusChooseSkill = 2502;
// Takes 2503 for the box and 2504 and 2505 for the two answers, so the help pages can start at
// 2506.
inline constexpr MenuAreas kYesNoQuestion{2503, 2504, 2};
inline constexpr int kHelpPreviousPage = 2506;
inline constexpr int kHelpNextPage = 2507;

// The settings.
inline constexpr MenuAreas kSettingsMenu{3000, 3001, 7};
// Eleven rows, 3013 to 3023, fill the numbers right up to the box of kBindingsQuestion at 3024;
// another row would need that question to be renumbered.
inline constexpr MenuAreas kBindingsMenu{3012, 3013, 11};
inline constexpr MenuAreas kBindingsQuestion{3024, 3025, 2};

// The item shop.
inline constexpr MenuAreas kShopMenu{3500, 3501, 3};
inline constexpr int kShopBuyYes = 3504;
inline constexpr int kShopBuyNo = 3505;
inline constexpr int kShopBuyAndEquip = 3506;
inline constexpr int kShopBuy = 3507;
inline constexpr int kShopBuyBack = 3508;
inline constexpr int kShopEquipYes = 3509;
inline constexpr int kShopEquipNo = 3510;
// Uses 3511 to 3520: the box, seven rows and two arrows.
inline constexpr MenuAreas kShopSellList{3511, 3512, 7, true};
inline constexpr int kShopSellYes = 3521;
inline constexpr int kShopSellNo = 3522;
inline constexpr int kShopSell = 3523;
inline constexpr int kShopSellBack = 3524;
inline constexpr int kShopSortItems = 3525;
inline constexpr int kShopSwitchList = 3526;

// The music shop.
inline constexpr MenuAreas kMusicMenu{3527, 3529, 3};  ///< Its box covers two rows.
// Lies between the box and the first hover row of kMusicMenu. The box covers two of the three
// rows, so the third has a click area of its own, while the hover rows stay consecutive from 3529
// to 3531.
inline constexpr int kMusicMenuThirdEntry = 3528;
inline constexpr int kMusicMenuOk = 3532;
inline constexpr int kMusicMenuLeave = 3533;
inline constexpr MenuAreas kMusicOwnedList{3534, 3535, 8, true};
// Takes 3545 to 3547, so kMusicStopPreview comes next at 3548.
inline constexpr int kMusicOwnedButtons = 3545;  ///< Three; their meaning changes during a preview.
inline constexpr int kMusicStopPreview = 3548;
inline constexpr MenuAreas kMusicSaleList{3549, 3550, 8, true};
inline constexpr int kMusicListen = 3560;
inline constexpr int kMusicBuy = 3561;
inline constexpr int kMusicSaleBack = 3562;
inline constexpr int kMusicStopListening = 3563;
inline constexpr int kMusicBuyYes = 3564;
inline constexpr int kMusicBuyNo = 3565;

// The score keeper.
inline constexpr MenuAreas kCollectionGroups{3566, 3567, 3};
inline constexpr MenuAreas kCollectionCategoryMenu{3570, 3571, 8};
// With no box, the ids begin at the first row: rows 3579 to 3586, arrows 3587 and 3588.
// kRecordsNextPage follows at 3589.
inline constexpr MenuAreas kCollectionList{kNoArea, 3579, 8, true};
// Rows 3590 to 3597 and arrows 3598 and 3599, which end just before kRecordLowerTier.
inline constexpr MenuAreas kEncyclopediaList{kNoArea, 3590, 8, true};
inline constexpr int kRecordsNextPage = 3589;
inline constexpr int kRecordLowerTier = 3600;
inline constexpr int kRecordHigherTier = 3601;

// The hospital.
inline constexpr MenuAreas kHospitalMenu{3602, 3603, 2};
inline constexpr MenuAreas kHospitalPatients{3605, 3606, 6, true};
inline constexpr int kHospitalHealAll = 3614;
inline constexpr MenuAreas kHospitalPrizes{3615, 3616, 7, true};
inline constexpr int kHospitalClaimPrize = 3625;
inline constexpr int kHospitalPrizesBack = 3626;

// The paint shop.
inline constexpr MenuAreas kPaintUnits{3627, 3628, 6, true};
inline constexpr MenuAreas kPaintColours{3636, 3637, 6, true};
inline constexpr int kPaintYes = 3645;
inline constexpr int kPaintNo = 3646;

// The office of judgments.
inline constexpr MenuAreas kJudgmentUnits{3647, 3648, 7, true};
// Box 3657, rows 3658 to 3664, arrows 3665 and 3666; the question after it starts at 3667, so
// there is no spare number between them.
inline constexpr MenuAreas kJudgmentAwards{3657, 3658, 7, true};
inline constexpr MenuAreas kJudgmentQuestion{3667, 3668, 2};

inline constexpr MenuAreas kClassChangeQuestion{3670, 3671, 2};

// The equipment screen.
inline constexpr MenuAreas kEquipItems{4000, 4003, 4, true};
// This and the right column sit between the box of kEquipItems and its rows, which is why those
// rows start at 4003 and not at 4001.
inline constexpr int kEquipLeftColumn = 4001;
inline constexpr int kEquipRightColumn = 4002;
inline constexpr int kEquipSwitchList = 4009;
inline constexpr int kEquipRemoveOrSort = 4010;

// The gate to the story areas.
inline constexpr int kGateLeave = 4500;
inline constexpr int kGateTalk = 4501;
inline constexpr int kGateEnterStage = 4502;
inline constexpr int kGateBack = 4503;
inline constexpr MenuAreas kGateQuestion{4504, 4505, 2};

// The gate to the item world.
inline constexpr int kItemWorldLeave = 4507;
inline constexpr int kItemWorldBagPanel = 4508;
inline constexpr int kItemWorldWarehousePanel = 4509;
inline constexpr int kItemWorldSortItems = 4510;
inline constexpr int kItemWorldSwitchList = 4511;
inline constexpr int kItemWorldEnterYes = 4512;
inline constexpr int kItemWorldEnterNo = 4513;
inline constexpr int kItemWorldCombineYes = 4514;
inline constexpr int kItemWorldCombineNo = 4515;

// The assembly.
inline constexpr int kSenatorNextOrder = 5000;
// Add the index of the key, 0 to 2, for 5001 to 5003; 5004 is already the box of
// kDismissalQuestion.
inline constexpr int kSenatorOrders = 5001;  ///< Three, one for each sort key.
inline constexpr MenuAreas kDismissalQuestion{5004, 5005, 2};
// These three continue after name entry, which holds 5007 to 5014. Within this block, 5018 is the
// next number not in use here.
inline constexpr int kBonusConfirm = 5015;
inline constexpr int kBonusBack = 5016;
inline constexpr int kCreationConfirm = 5017;

// Name entry.
inline constexpr int kNameGrid = 5007;
inline constexpr int kNameEnd = 5008;
inline constexpr int kNameNextTable = 5009;
inline constexpr int kNameDelete = 5010;
inline constexpr int kNameRandom = 5011;
inline constexpr int kNameCancel = 5012;
inline constexpr int kNameCursorLeft = 5013;
inline constexpr int kNameCursorRight = 5014;

// Battle.
inline constexpr int kBaseOrderButton = 5500;
inline constexpr MenuAreas kBaseOrderMenu{5501, 5502, 7};
// Nine rows, 5510 to 5518, directly before kBattleSortItems.
inline constexpr MenuAreas kUnitMenu{5509, 5510, 9};
inline constexpr int kBattleSortItems = 5519;
inline constexpr int kBattleStoreItem = 5520;
inline constexpr int kBattleStoreYes = 5521;
inline constexpr int kBattleStoreNo = 5522;
// All nine sizes have a row of their own, 5524 to 5532, so no arrows are needed and 5533 can go to
// kSkillTurnShape.
inline constexpr MenuAreas kSkillSizes{5523, 5524, 9};
inline constexpr int kSkillTurnShape = 5533;
inline constexpr MenuAreas kSkipSceneQuestion{5534, 5535, 2};
inline constexpr MenuAreas kExitQuestion{5537, 5538, 2};
inline constexpr MenuAreas kItemUseQuestion{5540, 5541, 2};
inline constexpr MenuAreas kHiddenStageQuestion{5543, 5544, 2};

// The save-slot menu.
inline constexpr MenuAreas kSaveSlots{6003, 6000, 3};
// The arrows are separate constants because kSaveSlots is not marked as scrolling and its box
// takes 6003, the number that upArrow() would compute.
inline constexpr int kSaveSlotsUp = 6004;
inline constexpr int kSaveSlotsDown = 6005;
// As with kSaveSlots, the box comes after the rows: 6006 and 6007 are the choices.
inline constexpr MenuAreas kSaveOrDelete{6008, 6006, 2};

}  // namespace mouse_area

namespace mouse_list {

// The same number as the box of mouse_area::kSaveQuestion, which is no clash, since lists and
// areas are separate number spaces.
inline constexpr int kTitleMenu = 1000;
inline constexpr int kCampUnits = 2000;
inline constexpr int kSkills = 2001;
inline constexpr int kCampUnitOrder = 2002;
inline constexpr int kCampSortKeys = 2003;
inline constexpr int kCampBag = 2004;
inline constexpr int kCampWarehouse = 2005;
inline constexpr int kCampMenu = 2006;
inline constexpr int kPupils = 2007;
// Takes 2008 to 2010.
inline constexpr int kHelpPages = 2008;  ///< Three, one for each page.
inline constexpr int kOptions = 3000;
inline constexpr int kResolutions = 3001;
inline constexpr int kShopStock = 3500;
inline constexpr int kShopEquipSlots = 3501;
inline constexpr int kClassChangeUnits = 3502;
inline constexpr int kEquipSlots = 4000;
inline constexpr int kGateAreas = 4500;
inline constexpr int kGateStages = 4501;
inline constexpr int kItemWorldMenu = 4502;
inline constexpr int kItemWorldBag = 4503;
inline constexpr int kItemWorldWarehouse = 4504;
inline constexpr int kItemWorldSpecialists = 4505;
inline constexpr int kSponsors = 5000;
inline constexpr int kDismissalUnits = 5001;
inline constexpr int kCreationGrades = 5002;
inline constexpr int kBonusStats = 5003;
inline constexpr int kOfferings = 5004;
inline constexpr int kVoteChoices = 5005;
inline constexpr int kBills = 5006;
inline constexpr int kSecondBills = 5007;
inline constexpr int kSenators = 5008;
inline constexpr int kAttackTargets = 5500;
inline constexpr int kLiftTargets = 5501;
inline constexpr int kWeaponPartners = 5502;
inline constexpr int kStealTargets = 5503;
inline constexpr int kBattleSkills = 5504;
inline constexpr int kFieldMenu = 5505;
inline constexpr int kBattleUnits = 5506;
inline constexpr int kBaseUnits = 5507;
inline constexpr int kBattleItems = 5508;
inline constexpr int kStageRules = 5509;

}  // namespace mouse_list

namespace mouse_scroll {

// The first three numbers match those in mouse_list, but the sequences then part: kCampBag is 2003
// here and 2004 there, where 2003 means kCampSortKeys. Use the constant of the right namespace and
// never carry a number across.
inline constexpr int kCampUnits = 2000;
inline constexpr int kSkills = 2001;
inline constexpr int kCampUnitOrder = 2002;
inline constexpr int kCampBag = 2003;
inline constexpr int kCampWarehouse = 2004;
inline constexpr int kPupils = 2005;
inline constexpr int kResolutions = 3000;
inline constexpr int kShopStock = 3500;
inline constexpr int kShopBag = 3501;
inline constexpr int kShopWarehouse = 3502;
// A scroll bar does not imply an entry in mouse_list: the hospital's two lists are plain-area
// menus in mouse_area.
inline constexpr int kHospitalPatients = 3503;
inline constexpr int kHospitalPrizes = 3504;
inline constexpr int kEquipBag = 4000;
inline constexpr int kEquipWarehouse = 4001;
inline constexpr int kItemWorldBag = 4500;
inline constexpr int kItemWorldWarehouse = 4501;
inline constexpr int kItemWorldSpecialists = 4502;
inline constexpr int kSponsors = 5000;
inline constexpr int kDismissalUnits = 5001;
inline constexpr int kBills = 5002;
inline constexpr int kSecondBills = 5003;
// Items come before skills here, but after them in mouse_list (5508 and 5504).
inline constexpr int kBattleItems = 5500;
inline constexpr int kBattleSkills = 5501;

}  // namespace mouse_scroll

/// Rows of ScreenPosDataBase.dat. A menu's name is its first row; the others follow it.
namespace screen_pos {

inline constexpr int kEquipItems = 56;
inline constexpr int kSettingsRows = 115;
inline constexpr int kBindingsMenu = 132;
inline constexpr int kYesNoQuestion = 148;
inline constexpr int kShopSellList = 171;
inline constexpr int kMusicMenu = 187;
// From here to kJudgmentQuestion, a menu's row is its box id in mouse_area less 3342, or its
// firstRow less 3342 where it has no box: 3534 - 3342 = 192. Single areas such as kPaintYes keep
// the same distance (3645 - 3342 = 303), so the two tables have to change together.
inline constexpr int kMusicOwnedList = 192;
inline constexpr int kMusicSaleList = 207;
// The list has no box, so this corresponds to its first row, 3579. Eight rows and two arrows bring
// the count to 247, kRecordsNextPage.
inline constexpr int kCollectionList = 237;
inline constexpr int kRecordsNextPage = 247;
inline constexpr int kEncyclopediaList = 248;
inline constexpr int kRecordLowerTier = 258;
inline constexpr int kRecordHigherTier = 259;
inline constexpr int kHospitalMenu = 260;
inline constexpr int kHospitalPatients = 263;
inline constexpr int kHospitalHealAll = 272;
inline constexpr int kHospitalPrizes = 273;
inline constexpr int kPaintUnits = 285;
inline constexpr int kPaintColours = 294;
inline constexpr int kPaintYes = 303;
inline constexpr int kPaintNo = 304;
inline constexpr int kJudgmentUnits = 305;
inline constexpr int kJudgmentAwards = 315;
inline constexpr int kJudgmentQuestion = 325;
inline constexpr int kPaintService = 328;
// The distance of 3342 no longer holds from here on; the box of this question is area 5004.
inline constexpr int kDismissalQuestion = 448;
// Unit names and item names have separate cursor positions, while mouse_area has a single pair of
// ids, kNameCursorLeft and kNameCursorRight.
inline constexpr int kUnitNameCursorLeft = 459;
inline constexpr int kUnitNameCursorRight = 460;
inline constexpr int kItemNameCursorLeft = 461;
inline constexpr int kItemNameCursorRight = 462;
inline constexpr int kCreationConfirm = 465;
inline constexpr int kSkillSizes = 548;

}  // namespace screen_pos
