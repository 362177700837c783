// The input and drawing steps that the battle's menus share. Main thread only.
#pragma once

#include "shell/draw/windows.h"
#include "ui/menu_steps.h"

namespace battle_menu {

inline constexpr int kRowHeight = window_layout::kRow;

/// A fresh press of confirm, or a click on the area or list. It is used up when this answers true.
bool takeConfirm(int area);
bool takeListConfirm(int list);
/// Likewise for cancel, which also sounds.
bool takeCancel();
/// The same, and the menu's mode is popped.
bool closeOnCancel();

/// Whether the direction is pushed; if so it is used up, with the cursor's sound.
bool takeDirection(unsigned long long direction);
/// Moves through a scrolling list by pad and mouse.
void browse(int& row, int& top, int count, int visible, int list, bool paging = true);

void drawLine(int x, int y, const char* line, const int* colour = MjCol);
void drawText(int x, int y, int textId, const int* colour = MjCol);
inline const int* inkFor(bool available) { return available ? MjCol : MjColh; }
void drawWindow(int x, int y, int width, int height);

}  // namespace battle_menu
