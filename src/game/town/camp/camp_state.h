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

inline int FORmode;
/// The screen that the list of units leads to.
inline int FORmode_;
/// The roster slot that the equipment and status screens show.
inline int FORchr;
/// The top menu's cursor.
inline int fy;

/// The step of the item menu, the order screen or the equipment screen; each names its own.
inline int itmode;

// The roster's cursor row and top, and the order screen's command.
inline int chy, chy_;
inline int sty;

/// The ItemList that is shown.
inline int Itype;
// By list: the cursor's row, the top row, and in the equipment screen the column.
inline int iy[2], iy_[2], ix[2];
/// 1 while the item menu sorts.
inline int itstep;
/// The equipment slot under the cursor.
inline int sity;

void FORmode0();
/// Returns 1 when an item was used, which closes the whole menu.
int FORmode1();
void FORmode3();
void FORmode10();
void FORmode100();
/// L and R go to the neighbouring unit. True when they did.
bool switchUnit();

}  // namespace formation
