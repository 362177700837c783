// The shapes that the screens' mouse areas are made of. Private to this folder.
#pragma once

#include "records/ids/mouse_areas.h"
#include "shell/draw/windows.h"

namespace TOUCH_EVENT {

/// The texts that size a window. Each has to be the longest of the lines that share its window.
namespace label {

inline constexpr int kTurnShape = 28;
inline constexpr int kYes = 60;
inline constexpr int kNo = 61;
inline constexpr int kSkipScene = 81;
inline constexpr int kUnitMenu = 142;
inline constexpr int kShopHints = 156;
inline constexpr int kItemHintsJapanese = 162;
inline constexpr int kBack = 438;
inline constexpr int kGateQuestion = 441;
inline constexpr int kGateHints = 444;
inline constexpr int kItemWorldMenu = 448;
inline constexpr int kEnterItemQuestion = 456;
inline constexpr int kItemWorldYes = 457;
inline constexpr int kItemWorldNo = 458;
inline constexpr int kCombineQuestion = 477;
inline constexpr int kCombineWarning = 478;
inline constexpr int kBaseOrderMenu = 495;
inline constexpr int kEquipHints = 501;
inline constexpr int kSort = 506;
inline constexpr int kSenatorOrder = 638;
inline constexpr int kNextPage = 825;
inline constexpr int kBuyQuestion = 919;
inline constexpr int kYesOrNo = 920;
inline constexpr int kClaimPrize = 938;
inline constexpr int kTitleMenu = 952;
inline constexpr int kTitleMenuJapanese = 954;
inline constexpr int kMusicMenuHints = 964;
inline constexpr int kMusicSaleHints = 969;
inline constexpr int kStopMusic = 970;
inline constexpr int kMusicOwnedHints = 975;
inline constexpr int kChooseSkill = 1080;
inline constexpr int kAreaName = 1094;
inline constexpr int kBaseOrderHint = 1109;
inline constexpr int kSkillName = 1277;
inline constexpr int kStageName = 1282;
// The three pieces of kYesOrNo.
inline constexpr int kYesWord = 1401;
inline constexpr int kNoWord = 1402;
inline constexpr int kBetweenWords = 1403;

}  // namespace label

using window_layout::kPadding;
using window_layout::kRightEdge;
using window_layout::kRow;
inline constexpr int kHintHeight = 23;
inline constexpr int kBarWidth = 16;

/// Where something lies across the screen.
struct Span {
  int x;
  int w;
};

constexpr Span endingAtRightEdge(int w) { return {kRightEdge - w, w}; }

// The window around a text.
Span rightAligned(int text);
Span centred(int text);

void addButton(int id, int x, int y, int w, int h = kRow);
/// Buttons with consecutive ids, one under the other.
void addButtons(int firstId, int count, Span span, int y);
/// A right-aligned window with one line.
void addHintButton(int id, int y, int text);
void addRows(int firstId, int count, Span span, int y);
void addMenu(const MenuAreas& menu, int x, int y, int w, int h, int firstRowY);
/// The two words of label::kYesOrNo, which begins at x.
void addYesOrNo(int yesId, int noId, int x, int y);

// From consecutive rows of the screen-position table.
void addRowsFromTable(int firstId, int count, int firstRecord);
/// The box first, then the rows and the arrows.
void addMenuFromTable(const MenuAreas& menu, int firstRecord);

}  // namespace TOUCH_EVENT
