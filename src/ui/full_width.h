// Turning ASCII into its full-width forms. Main thread only.
#pragma once

#include <cstddef>

namespace NUtility {

inline constexpr int kCharacterCount = 74;
/// Every full-width form has this many bytes.
inline constexpr std::size_t kWideBytes = 3;

// The same characters in the same order.
extern const char cCharacterTable[kCharacterCount + 1];
extern const char wCharacterTable[kCharacterCount * kWideBytes + 1];

// Those two in the order of the ASCII codes, and the place of the space in them.
extern char sortedCharacterTable[kCharacterCount + 1];
extern char sortedWideCharacterTable[kCharacterCount * kWideBytes + 1];
extern int spaceIndex;

/// Builds the sorted tables. Later calls do nothing.
void init();

/// Any other byte becomes a space. `out` needs kWideBytes for each byte, and one more. Returns it.
char* enToEmString(const char* text, char* out);

}  // namespace NUtility
