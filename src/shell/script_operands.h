// Reading operands out of script and table bytes, and the small string, number and bit helpers that
// the game code shares. The readers are little-endian, take any alignment, and trust their address.
#pragma once

#include <cstdint>

/// The unsigned value of `n` bytes; 0 for n <= 0.
std::int64_t readn(const void* p, int n);
/// Unsigned.
int read_s(const void* p);
std::int32_t read_int(const void* p);
void write_s(unsigned char* p, short v);

/// The address just past the first such byte, or pair of bytes, which must occur.
char* nextcode(char* p, char c);
char* nextcode2(char* p, char c1, char c2);

/// 0 when the strings agree up to the end of either, else -1.
int strcmp3(const char* a, const char* b);
/// The width of a script text: digits and "-" count 2, and a "C" with its operand nothing.
int strlen2(const char* s);
/// Writes `v` in decimal, in at most 12 bytes, and returns its length.
int Set_Zno(char* buf, int v);

/// The number of decimal digits, from 1 (also for negative values) to 16.
int get_place(long long v);
/// Rounds to the nearest integer, halves away from zero.
int float_int(float x);
/// The angle of the vector (x, y) in degrees.
float getR(float y, float x);
void Swap(int* v, int i, int j);
/// Sorts entries `first` to `last`, both included, into ascending order.
void Sort(int* v, int first, int last);

extern std::int32_t wait_count;
void WaitInit();
/// 1 on the (n + 1)-th call since the counter was reset, which resets it; else 0.
int WaitCnt(int n);

// Bit sets of `size` bytes. A bit outside the set reads as clear and cannot be changed.
bool gFlag_Get(int n, const unsigned char* bits, int size);
void gFlag_Set(int n, bool on, unsigned char* bits, int size);
void gFlag_ON(int n, unsigned char* bits, int size);
void gFlag_OFF(int n, unsigned char* bits, int size);
