// The bag and the warehouse side by side, as the camp and the item world's gate show them. A list
// is kListBag or kListWarehouse, and each call is one frame's worth. Main thread only.
#pragma once

#include <span>

struct ITEM;

namespace item_lists {

inline constexpr int kVisibleItems = 7;

/// The mouse areas that change the list in use.
struct SwitchAreas {
  int button;
  int bagPanel;
  int warehousePanel;
};

/// Follows left, right and the mouse to the other list, which takes over the cursor's row.
void followSwitch(int& list, std::span<int, 2> rows, SwitchAreas areas);

/// Both windows, `spacing` apart and scrolled to `tops`.
void drawLists(int spacing, std::span<const int, 2> tops, bool (*isDimmed)(const ITEM&) = nullptr);
/// The finger, and the slot's number in the title line.
void drawCursor(int spacing, int list, int row, int top);
/// The blinking finger on a slot that was picked, if that is in view.
void drawPicked(int spacing, int list, int slot, int top);
/// The buttons that sort and switch lists, under the text `command` unless that is 0.
void drawHints(int list, int command = 0);

}  // namespace item_lists
