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

/// What the end of the camp's fade does. This enum and the next are fixed to an int, so that any
/// int a record holds is a value of their type.
enum AfterFade : int { kThenClose, kThenSave };

/// What the order screen does with the unit it picked.
enum Operation : int { kNoOperation, kExchange, kInsertion };

/// What each opening of the camp begins anew.
struct Opening {
  int FORmode = kTopMenu;  ///< The screen.
  /// The step of the item menu, the order screen or the equipment screen; each names its own.
  int itmode;
  int sty;     ///< Of the order screen.
  int Itype;   ///< The ItemList that is shown; the bag, which is 0, first.
  int itstep;  ///< 1 while the item menu sorts.
  bool operator==(const Opening&) const = default;
};
inline constinit Opening opening{};

/// What the camp keeps from one opening to the next.
struct Kept {
  int FORmode_;   ///< The screen.
  int FORchr;     ///< The roster slot that the equipment and status screens show.
  int fy;         ///< The top menu's cursor; the opening keeps it on the menu.
  int chy, chy_;  ///< The roster list: the row and the top row.
  // By list: the cursor's row, the top row, and in the equipment screen the column.
  int iy[2], iy_[2], ix[2];
  int sity;  ///< Under the cursor.
  /// Frames of the fade before the save slots or after them. A fade ends only by running out.
  int FORtime;
  AfterFade FORtimef;
  Operation itsortmode;
  int chy2, chy2_;              ///< The order screen's target: the row and the top row.
  int itm_type, itm_y, itm_y_;  ///< The item picked for an exchange: its list, row and top row.
  bool operator==(const Kept&) const = default;
};
inline constinit Kept kept{};

void FORmode0();
/// Returns 1 when an item was used, which closes the whole menu.
int FORmode1();
void FORmode3();
void FORmode10();
void FORmode100();
/// L and R go to the neighbouring unit. True when they did.
bool switchUnit();

}  // namespace formation
