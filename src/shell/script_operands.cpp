/*
 * Decodes numbers from script bytes and holds small string, sorting and bit-set helpers. The typed
 * readers share readn and differ in how they narrow its result. The wait counter is one global, so
 * two waits running at once count each other's calls.
 */
#include "shell/script_operands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

std::int32_t wait_count;

std::int64_t readn(const void* p, int n) {
  std::int64_t value = 0;
  // The bytes fill the low end of a zeroed value, so nothing is sign-extended: 34 12 reads as
  // 0x1234. More than eight would overrun it, hence the cap.
  if (n > 0) std::memcpy(&value, p, std::min<std::size_t>(n, sizeof value));
  return value;
}

int read_s(const void* p) { return static_cast<int>(readn(p, 2)); }

// The narrowing brings the sign back: FF FF FF FF arrives as 4294967295 and leaves as -1.
std::int32_t read_int(const void* p) { return static_cast<std::int32_t>(readn(p, 4)); }

void write_s(unsigned char* p, short v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v / 256);
}

char* nextcode(char* p, char c) {
  while (*p != c) ++p;
  return p + 1;
}

char* nextcode2(char* p, char c1, char c2) {
  while (p[0] != c1 || p[1] != c2) ++p;
  return p + 2;
}

int strcmp3(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    if (*a != *b) return -1;
  }
  return 0;
}

int strlen2(const char* s) {
  int length = 0;
  for (; *s; ++s) {
    if (*s == 'C') {
      // A final C has no operand; skipping one would step past the terminator.
      if (s[1]) ++s;
    } else {
      length += (*s >= '0' && *s <= '9') || *s == '-' ? 2 : 1;
    }
  }
  return length;
}

int Set_Zno(char* buf, int v) { return std::sprintf(buf, "%d", v); }

int get_place(long long v) {
  constexpr int kMostDigits = 16;
  int digits = 1;
  for (; v >= 10 && digits < kMostDigits; v /= 10) ++digits;
  return digits;
}

int float_int(float x) { return static_cast<int>(std::lround(x)); }

float getR(float y, float x) {
  // A little above 180 / pi; facings that scripts compare depend on it.
  constexpr double kDegreesPerRadian = 57.2967414855957;
  return static_cast<float>(std::atan2(double{y}, double{x}) * kDegreesPerRadian);
}

void Swap(int* v, int i, int j) { std::swap(v[i], v[j]); }

void Sort(int* v, int first, int last) {
  if (first < last) std::sort(v + first, v + last + 1);
}

void WaitInit() { wait_count = 0; }

int WaitCnt(int n) {
  // After a reset, calls with n = 2 return 0, 0, 1.
  if (++wait_count <= n) return 0;
  wait_count = 0;
  return 1;
}

bool gFlag_Get(int n, const unsigned char* bits, int size) {
  // The sign is tested first because -1 / 8 is 0 and would pass as byte 0. Flag 10 is bit 2 of
  // byte 1.
  return n >= 0 && n / 8 < size && (bits[n / 8] >> n % 8 & 1);
}

void gFlag_Set(int n, bool on, unsigned char* bits, int size) {
  if (n < 0 || n / 8 >= size) return;
  const int mask = 1 << n % 8;
  bits[n / 8] = on ? bits[n / 8] | mask : bits[n / 8] & ~mask;
}

void gFlag_ON(int n, unsigned char* bits, int size) { gFlag_Set(n, true, bits, size); }

void gFlag_OFF(int n, unsigned char* bits, int size) { gFlag_Set(n, false, bits, size); }
