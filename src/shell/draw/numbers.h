// Numbers in picture digits, in whichever skin is chosen. The units digit starts at x and the
// number grows to the left. `size` is in percent. Main thread only.
#pragma once

/// 8 x 8, over the level's other sprites.
void printS1(int x, int y, int depth, const int* colour, long long n, int level);
/// 8 x 8, bolder.
void print2(int x, int y, int depth, const int* colour, long long n, int level);
/// The damage digits, 12 x 31. They have no minus.
void print3(int x, int y, int depth, const int* colour, long long n, int level);
/// The digits of a combo's total, 15 x 18.
void print4(int x, int y, int depth, const int* colour, long long n, int size, int level);
/// The geo score's digits, 23 x 40.
void print6(int x, int y, int depth, const int* colour, long long n, int size, int level);

// Stats: 8 x 8 and 10 x 10, and half as wide in COL_Ws or COL_Rs.
void printStNumS(int x, int y, int depth, const int* colour, long long n, int level);
void printStNumM(int x, int y, int depth, const int* colour, long long n, int level);

// These use the classic digits in both skins.

/// Spaced out.
void print5(int x, int y, int depth, const int* colour, long long n, int size, int level);
/// With a plus before a positive number.
void printS1p(int x, int y, int depth, const int* colour, long long n, int level);
