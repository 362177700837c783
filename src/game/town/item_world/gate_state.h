// What the screens of the item world's gate share, and the screens themselves. None of it is saved.
// Each function is one frame of input and drawing.
#pragma once

struct ITEM;

namespace item_gate {

enum Screen { kTopMenu, kEnter, kMove, kCombine, kKeeperTalks };

/// A place in the bag and one in the warehouse, of which one is in use.
struct Cursor {
  int slot() const { return tops[list] + rows[list]; }
  ITEM& item() const;

  int list = 0;
  int rows[2] = {};
  int tops[2] = {};
};

/// The gate's visit, begun anew on entry.
struct Visit {
  Screen IMmode;
  int imy;  ///< The top menu's cursor.
  /// On the item to enter, to combine in, or to move a resident out of.
  Cursor chosen;
  /// 1 while the question before entering or combining is open.
  short IMs;
};
inline constinit Visit visit{};

/// Follows the pad and the mouse: switching between bag and warehouse, and along the list in use.
void moveCursor(Cursor& cursor);
/// Moves `visit.chosen`, and sorts its list on request.
void browse();
/// Confirm, or a click on a row of either list.
bool itemConfirmed();
/// A popup of a text and the one after it.
void showRefusal(int y, const int* colour, int firstLine);
/// Both lists with the cursor, and the panel of the item under the cursor.
void drawItems(const Cursor& cursor, bool (*isDimmed)(const ITEM&) = nullptr);

inline constexpr int kListSpacing = 168;

// The screens, by Screen: the top menu, entering an item, moving a resident, and combining.
void IMmenu0();
void IMmenu1();
void IMmenu2();
void IMmenu3();
/// Puts IMmenu2 back to its first step.
void startMoving();

}  // namespace item_gate
