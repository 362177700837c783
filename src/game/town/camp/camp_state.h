// What the camp menu's screens share, and the screens themselves. None of it is saved. Each
// function is one frame of input and drawing.
#pragma once

namespace formation {

enum Screen {
  kTopMenu = 0,
  kItems = 1,
  kEquipment = 2,
  kOrder = 3,
  kHelpTalk = 4,
  kOptions = 5,
  kStatus = 10,
  kControls = 30,
  kReturnQuestion = 99,
  kUnitList = 100,
  kSaveSlots = 1000,
};

/// What each opening of the camp begins anew.
struct Opening {
  int screen = kTopMenu;
  /// The step of the item menu, the order screen or the equipment screen; each names its own.
  int step;
  int orderCommand;  ///< Of the order screen.
  int list;          ///< The ItemList that is shown; the bag, which is 0, first.
  int sorting;       ///< 1 while the item menu sorts.
  bool operator==(const Opening&) const = default;
};
inline constinit Opening opening{};

inline int& FORmode = opening.screen;
inline int& itmode = opening.step;
inline int& sty = opening.orderCommand;
inline int& Itype = opening.list;
inline int& itstep = opening.sorting;

/// What the camp keeps from one opening to the next.
struct Kept {
  int unitListLeadsTo;  ///< The screen.
  int unit;             ///< The roster slot that the equipment and status screens show.
  int topRow;           ///< The top menu's cursor; the opening keeps it on the menu.
  int rosterRow, rosterTop;
  // By list: the cursor's row, the top row, and in the equipment screen the column.
  int row[2], top[2], column[2];
  int equipmentSlot;  ///< Under the cursor.
  bool operator==(const Kept&) const = default;
};
inline constinit Kept kept{};

inline int& FORmode_ = kept.unitListLeadsTo;
inline int& FORchr = kept.unit;
inline int& fy = kept.topRow;
inline int& chy = kept.rosterRow;
inline int& chy_ = kept.rosterTop;
inline int (&iy)[2] = kept.row;
inline int (&iy_)[2] = kept.top;
inline int (&ix)[2] = kept.column;
inline int& sity = kept.equipmentSlot;

void FORmode0();
/// Returns 1 when an item was used, which closes the whole menu.
int FORmode1();
void FORmode3();
void FORmode10();
void FORmode100();
/// L and R go to the neighbouring unit. True when they did.
bool switchUnit();

}  // namespace formation
