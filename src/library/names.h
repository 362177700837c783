// Comparisons of file and member names, without regard to ASCII letter case.
#pragma once

#include <span>

/// 0 when `name` begins with `entryName`, else -1.
int strcmp_careless(const char* entryName, const char* name);

/// 0 when the strings agree up to the end of either, else 1.
int strcmp2(const char* a, const char* b);

/// Copies as much of the name as fits, in upper case and terminated.
void copyUpperCase(std::span<char> destination, const char* name);
