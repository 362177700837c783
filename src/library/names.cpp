/*
 * Folds ASCII a to z to upper case for comparing and copying names, and leaves other bytes as they
 * are.
 */
#include "library/names.h"

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// A shorter `name` ends the loop at its terminator, which differs from the entry's letter.
int strcmp_careless(const char* entryName, const char* name) {
  for (; *entryName; ++entryName, ++name) {
    if (upper(*entryName) != upper(*name)) return -1;
  }
  return 0;
}

int strcmp2(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    if (upper(*a) != upper(*b)) return 1;
  }
  return 0;
}

void copyUpperCase(std::span<char> destination, const char* name) {
  std::size_t length = 0;
  for (; length + 1 < destination.size() && name[length]; ++length) {
    destination[length] = upper(name[length]);
  }
  destination[length] = '\0';
}
