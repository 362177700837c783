// The interface's textures and the sprites on them. Sprite n is row n - 9999 of the texture table,
// and its number decides its atlas. Sizes are the boxes that the screens stretch them to; a number
// without a name is not drawn, but has its row.
#pragma once

namespace ui_texture {

inline constexpr int kPanel = 0;            ///< Target panels on the map.
inline constexpr int kGeoPanel = 1;         ///< Geo panels on the map.
inline constexpr int kButtons = 2;          ///< Sprites 9999-10133.
inline constexpr int kCharMake = 3;         ///< 10134-10137.
inline constexpr int kIcons = 4;            ///< 10138-10238.
inline constexpr int kNames = 5;            ///< 10239-10260.
inline constexpr int kNumbers = 6;          ///< 10261-10321.
inline constexpr int kStatus = 7;           ///< 10322-10340, for light windows.
inline constexpr int kStatusDark = 8;       ///< The same layout for dark windows.
inline constexpr int kSystem1 = 9;          ///< 10341-10403.
inline constexpr int kSystem2 = 10;         ///< 10404-10409.
inline constexpr int kSystem5 = 11;         ///< 10410-10435.
inline constexpr int kFrames = 12;          ///< 10436-10456, for light windows.
inline constexpr int kFramesDark = 13;      ///< The same layout for dark windows.
inline constexpr int kShopBackground = 14;  ///< 10457.
inline constexpr int kGeoIcons = 15;        ///< 10458-10464.
inline constexpr int kNewSaveIcon = 16;     ///< The save menu's row for a new save.
inline constexpr int kSaveIcon0 = 17;       ///< A save's picture.
inline constexpr int kSaveIcon1 = 18;       ///< A save's other picture.
inline constexpr int kSaveBackground = 19;  ///< Behind the save menu.
inline constexpr int kBlack = 20;           ///< Plain black.

/// The members of UItxp.dat, by id.
inline constexpr const char* kFiles[] = {
    "panel.txp",   "geo_panel.txp", "button.txp", "charmake.txp", "item.txp",      "name.txp",
    "number.txp",  "state1.txp",    "state2.txp", "sys1.txp",     "sys2.txp",      "sys5.txp",
    "waku1.txp",   "waku2.txp",     "wbg06.txp",  "GeoIcon.txp",  "nsaveicon.txp", "save000.txp",
    "save001.txp", "map003_01.txp", "black.txp"};

}  // namespace ui_texture

namespace sprite {

inline constexpr int kFirst = 9999;
inline constexpr int kLast = 10617;

// Key caps and pad buttons, 14 x 14 inside a text.
inline constexpr int kKeyEscape = 9999;
inline constexpr int kKeyF1 = 10000;      ///< To F12.
inline constexpr int kKeyDigit1 = 10012;  ///< 1 to 9, then 0.
inline constexpr int kKeyLeftBracket = 10022;
inline constexpr int kKeyMinus = 10023;
inline constexpr int kKeySemicolon = 10024;
inline constexpr int kKeyRightBracket = 10025;
inline constexpr int kKeyBackslash = 10026;
inline constexpr int kKeyBar = 10027;
inline constexpr int kKeyApostrophe = 10028;
inline constexpr int kKeyQuote = 10029;
inline constexpr int kKeyComma = 10030;
inline constexpr int kKeyGreater = 10031;
inline constexpr int kKeyQuestion = 10032;
inline constexpr int kKeyEqual = 10033;
inline constexpr int kKeyQ = 10034;  ///< The letters in the order QWERTYUIOP ASDFGHJKL ZXCVBNM.
inline constexpr int kKeyLeft = 10060;
inline constexpr int kKeyUp = 10061;
inline constexpr int kKeyRight = 10062;
inline constexpr int kKeyDown = 10063;
inline constexpr int kKeyAsterisk = 10064;
inline constexpr int kKeySlash = 10065;
inline constexpr int kKeyPlus = 10066;
inline constexpr int kKeyPeriod = 10068;
inline constexpr int kKeySpace = 10069;
inline constexpr int kPadA = 10070;        ///< A, B, X, Y.
inline constexpr int kPadButton1 = 10075;  ///< Sixteen numbered buttons of any pad.
inline constexpr int kKeyScrollLock = 10091;
inline constexpr int kKeyPrintScreen = 10092;
inline constexpr int kKeyPause = 10093;
inline constexpr int kKeyBackspace = 10094;
inline constexpr int kKeyTab = 10095;
inline constexpr int kKeyCapsLock = 10096;
inline constexpr int kKeyShift = 10097;
inline constexpr int kKeyControl = 10098;
inline constexpr int kKeyAlt = 10099;
inline constexpr int kKeyEnter = 10101;
inline constexpr int kKeyInsert = 10102;
inline constexpr int kKeyHome = 10103;
inline constexpr int kKeyPageUp = 10104;
inline constexpr int kKeyDelete = 10105;
inline constexpr int kKeyEnd = 10106;
inline constexpr int kKeyPageDown = 10107;
inline constexpr int kKeyNumLock = 10108;
inline constexpr int kKeypad1 = 10109;     ///< 1 to 9, then 0.
inline constexpr int kKeyUnbound = 10119;  ///< An empty cap.
inline constexpr int kPadUp = 10122;
inline constexpr int kPadDown = 10123;
inline constexpr int kPadLeft = 10124;
inline constexpr int kPadRight = 10125;
inline constexpr int kPadLeftTrigger = 10126;
inline constexpr int kPadRightTrigger = 10127;
inline constexpr int kPadStart = 10128;
inline constexpr int kPadBack = 10129;
inline constexpr int kPadLeftShoulder = 10130;
inline constexpr int kPadRightShoulder = 10131;
inline constexpr int kPadLeftStick = 10132;  ///< Pressed in.
inline constexpr int kPadRightStick = 10133;

// Icons, 14 x 14 unless noted.
inline constexpr int kItemIcon = 10138;   ///< Plus an item's icon code.
inline constexpr int kIconFist = 10138;   ///< The weapon types follow in their own order.
inline constexpr int kIconSword = 10139;  ///< Also: sorted by the first key.
inline constexpr int kIconSpear = 10140;
inline constexpr int kIconBow = 10141;
inline constexpr int kIconGun = 10142;
inline constexpr int kIconAxe = 10143;
inline constexpr int kIconStaff = 10144;
inline constexpr int kIconMonsterWeapon = 10145;
inline constexpr int kIconArmour = 10147;     ///< Also: sorted by the second key.
inline constexpr int kIconAccessory = 10159;  ///< The character Ι.
inline constexpr int kIconSupplies = 10191;   ///< The character ㌔. Also: sorted by the third key.
inline constexpr int kIconMusic = 10213;      ///< A note.
inline constexpr int kIconFire = 10223;       ///< The character ω, 16 x 16 like the next five.
inline constexpr int kIconWind = 10224;       ///< ξ.
inline constexpr int kIconIce = 10225;        ///< 〃.
inline constexpr int kIconStar = 10226;       ///< Д: no element.
inline constexpr int kIconHeal = 10227;       ///< Ж and ж.
inline constexpr int kIconSpecial = 10228;    ///< ㌢.
inline constexpr int kWideIconN = 10230;      ///< Icon code 78, 28 x 14.
inline constexpr int kWideIconM = 10231;      ///< Icon code 77, 28 x 14.
inline constexpr int kLargeIconL = 10232;     ///< Icon code 76, 28 x 28.
inline constexpr int kBonusGauge = 10233;  ///< Label and trough, 111 x 8; the bar covers x 45-106.
inline constexpr int kDevilGauge = 10234;  ///< Likewise.
inline constexpr int kRareMark = 10235;    ///< After an item's name.
inline constexpr int kLegendaryMark = 10236;
inline constexpr int kResident = 10237;  ///< 12 x 12.
inline constexpr int kResidentSubdued = 10238;

// Speakers' name plates in the talk window.
inline constexpr int kNamePlateBase = 10238;  ///< Plus the plate's number, 1-22; 128 x 16.

// Small labels and digits, white so that they can be tinted.
inline constexpr int kSmallSlash = 10272;     ///< 6 x 6.
inline constexpr int kCrimeDigits = 10279;    ///< 0-9, 9 x 16, on the crime badge.
inline constexpr int kSmallLevel = 10289;     ///< "Lv", about 15 x 6.
inline constexpr int kSmallHp = 10290;        ///< "HP".
inline constexpr int kSmallSp = 10291;        ///< "SP".
inline constexpr int kSmallMoney = 10306;     ///< The currency, 13 x 7.
inline constexpr int kVoteYes = 10307;        ///< A stamp, 42 x 26, tinted blue.
inline constexpr int kVoteNo = 10308;         ///< Tinted red.
inline constexpr int kCrimeBadge = 10309;     ///< A stamp, 74 x 23.
inline constexpr int kSmallDigits = 10310;    ///< 0-9 and the minus, 8 x 8.
inline constexpr int kCollectedMark = 10321;  ///< 14 x 7, on an item that is in the collection.

// Status panels and the geo score.
inline constexpr int kItemPanel = 10322;      ///< 442 x 77, with its stat labels.
inline constexpr int kUnitPanel = 10323;      ///< 442 x 85, with its stat labels.
inline constexpr int kGeoScoreFrame = 10324;  ///< 136 x 125, in the top left corner.
inline constexpr int kGeoChainFrame = 10325;  ///< 135 x 108, in the bottom right corner.
inline constexpr int kGeoDigits = 10326;      ///< 0-9, 23 x 40.
inline constexpr int kGeoScoreLabel = 10336;  ///< 56 x 20.
inline constexpr int kGeoChainLabel = 10337;  ///< 56 x 20.
inline constexpr int kPlayerRule = 10338;     ///< 442 x 2, along the top of a panel.
inline constexpr int kEnemyRule = 10339;
inline constexpr int kNeutralRule = 10340;

// Popups, menu parts and labels. Labels are 20 x 10 or 28 x 8.
inline constexpr int kPopupDigits = 10341;    ///< 0-9.
inline constexpr int kPopupLongMark = 10352;  ///< Ends a shortened number.
inline constexpr int kPopupMiss = 10353;
inline constexpr int kCursor = 10354;  ///< The menu pointer, 18 x 14, pointing right.
inline constexpr int kScrollThumb = 10358;
inline constexpr int kMediumDigits = 10359;  ///< 0-9 and the minus, 8 x 8 or 10 x 10.
inline constexpr int kMediumSlash = 10371;   ///< 10 x 10.
inline constexpr int kScrollUp = 10373;      ///< An arrow.
inline constexpr int kScrollDown = 10374;
inline constexpr int kLabelLevel = 10378;
inline constexpr int kLabelHp = 10379;
inline constexpr int kLabelSp = 10380;
inline constexpr int kLabelAtk = 10381;
inline constexpr int kLabelDef = 10382;
inline constexpr int kLabelHit = 10383;
inline constexpr int kLabelInt = 10384;
inline constexpr int kLabelSpd = 10385;
inline constexpr int kLabelRes = 10386;
inline constexpr int kLabelExp = 10389;
inline constexpr int kLabelFire = 10391;
inline constexpr int kLabelWind = 10392;
inline constexpr int kLabelIce = 10393;
inline constexpr int kPopupUp = 10395;  ///< After a label: the stat rose.
inline constexpr int kPopupDown = 10396;
inline constexpr int kMoney = 10397;            ///< The currency, 17 x 8.
inline constexpr int kPopupLongerMark = 10398;  ///< Ends a number that is shortened further.
inline constexpr int kLoading = 10400;          ///< 144 x 24.
inline constexpr int kPopupSpare = 10401;       ///< Popup glyph 12.

// Pictures that stand inside texts, by their character. Two are 48 x 16, the others 30 x 16.
inline constexpr int kBannerWide1 = 10404;  ///< ヾ.
inline constexpr int kBannerWide2 = 10405;  ///< ε.
inline constexpr int kBanner1 = 10406;      ///< π.
inline constexpr int kBanner2 = 10407;      ///< Э.
inline constexpr int kBanner3 = 10408;      ///< η.
inline constexpr int kBanner4 = 10409;      ///< Ξ.

// The combo display and the height of a panel.
inline constexpr int kTotalDigits = 10410;      ///< 0-9, 15 x 18.
inline constexpr int kTeamAttackLabel = 10420;  ///< 132 x 24.
inline constexpr int kTotalLabel = 10421;       ///< 90 x 24.
inline constexpr int kComboLabel = 10422;       ///< 102 x 24.
inline constexpr int kDamageLabel = 10423;      ///< 120 x 24, right after kTotalLabel.
inline constexpr int kHeightUnit = 10425;       ///< 22 x 32, after the height.
inline constexpr int kDamageDigits = 10426;     ///< 0-9, 12 x 31.

// Windows.
inline constexpr int kWindowPieces = 10436;  ///< Nine, row by row. The corners are 16 x 8 or 8 x 4.
inline constexpr int kLinePieces = 10454;  ///< Left cap, middle and right cap; the caps are 8 x 4.

inline constexpr int kShopBackground = 10457;  ///< 480 x 272.
inline constexpr int kGeoColours = 10458;      ///< An icon for each of the six panel colours.
inline constexpr int kGeoNoColour = 10464;

}  // namespace sprite

/// The classic skin's sprites. They have no atlas: the caller names the texture.
namespace classic_sprite {

inline constexpr int kFirst = 10465;
/// A popup glyph or label on Stex1 is the new skin's sprite plus this.
inline constexpr int kSystem1Offset = 124;

// On Stex1.
inline constexpr int kPopupDigits = 10465;
inline constexpr int kPopupLongMark = 10476;
inline constexpr int kPopupMiss = 10477;
inline constexpr int kScrollThumb = 10481;
inline constexpr int kMediumDigits = 10483;
inline constexpr int kMediumSlash = 10495;
inline constexpr int kScrollUp = 10497;
inline constexpr int kScrollDown = 10498;
inline constexpr int kPercent = 10501;  ///< 10 x 12; drawn in both skins.
inline constexpr int kLabelLevel = 10502;
inline constexpr int kLabelHp = 10503;
inline constexpr int kLabelSp = 10504;
inline constexpr int kLabelAtk = 10505;
inline constexpr int kLabelDef = 10506;
inline constexpr int kLabelHit = 10507;
inline constexpr int kLabelInt = 10508;
inline constexpr int kLabelSpd = 10509;
inline constexpr int kLabelRes = 10510;
inline constexpr int kLabelExp = 10513;
inline constexpr int kLabelFire = 10515;
inline constexpr int kLabelWind = 10516;
inline constexpr int kLabelIce = 10517;
inline constexpr int kPopupUp = 10519;
inline constexpr int kPopupDown = 10520;
inline constexpr int kMoney = 10521;
inline constexpr int kPopupLongerMark = 10522;
inline constexpr int kPopupSpare = 10525;
inline constexpr int kGaugeBar = 10528;  ///< Drawn in both skins.

// On NumTex.
inline constexpr int kSmallDigits = 10530;
inline constexpr int kSmallSlash = 10541;
inline constexpr int kCrimeDigits = 10548;  ///< 12 x 20.
inline constexpr int kSmallLevel = 10558;
inline constexpr int kSmallHp = 10559;
inline constexpr int kSmallSp = 10560;
inline constexpr int kSmallMoney = 10575;  ///< 16 x 8.
inline constexpr int kVoteYes = 10576;
inline constexpr int kVoteNo = 10577;
inline constexpr int kCrimeBadge = 10578;
inline constexpr int kCollectedMark = 10590;  ///< 18 x 10.

// On Stex5.
inline constexpr int kTotalDigits = 10592;
inline constexpr int kTeamAttackLabel = 10602;
inline constexpr int kTotalLabel = 10603;
inline constexpr int kComboLabel = 10604;
inline constexpr int kDamageLabel = 10605;
inline constexpr int kHeightUnit = 10606;
inline constexpr int kDamageDigits = 10608;

}  // namespace classic_sprite
