// Moving through a list by pad and wheel, and the pointer and scroll bar that show the place.
// A place is a row of the window and the entry that the window starts with. The functions that move
// it leave the new row in INT1, the scroll in INT2 and the column in INT3. Call one once a frame.
#pragma once

/// Up and down, with a wrap on a fresh press; L and R by a page unless `noPaging`.
void SelectCom(int row, int scroll, int count, int visible, int noPaging);
/// The same over two columns, in reading order. `count` is the number of rows.
void SelectCom2(int column, int row, int scroll, int count, int visible, int noPaging);
/// The wheel, L and R only.
void SelectCom3(int row, int scroll, int count, int visible, int noPaging);

// The same for a window that shows `rows` rows, at least one, and scrolls up to `maxScroll`.
void select_com(int row, int scroll, int rows, int maxScroll, int noPaging);
void select_com2(int column, int row, int scroll, int rows, int maxScroll, int noPaging);
void select_com3(int row, int scroll, int rows, int maxScroll, int noPaging);

/// The pointer, left of an entry that starts at x, y.
void yubi(int x, int y, int depth);

void WinScrollBar(int x, int y, int depth, int width, int height, int offset, int visible,
                  int total);

// print2 and printS1 for a number whose first digit is at x.
void print2L(int x, int y, int depth, const int* colour, long long value);
void printS1L(int x, int y, int depth, const int* colour, long long value);
