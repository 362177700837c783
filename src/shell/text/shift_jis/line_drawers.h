// One line of Shift-JIS text in the font of glyph_lookup.h. A colour is four bytes, red lowest.
// Main thread only.
#pragma once

#include <cstdint>

/// On the level's sorted list.
void gDrawSyngleLineText(int x, int y, int depth, float scaleX, float scaleY, std::uint32_t colour,
                         const char* text, int level);
/// On the level's unsorted list.
void gDrawSyngleLineText2(int x, int y, int depth, float scaleX, float scaleY, std::uint32_t colour,
                          const char* text, int level);
/// The same, but no character stands for a picture.
void gDrawSyngleLineTextTextOnly(int x, int y, int depth, float scaleX, float scaleY,
                                 std::uint32_t colour, const char* text, int level);

/// 1 for a letter, 2 for a digit, otherwise 0.
int ASCIIcheck(int byte);
/// Whether a byte is a whole character.
bool ASCIIcheck2(int byte);

/// For a single-byte character in `first`, the first two bytes of its full-width form in UTF-8.
void VelFont_Han2Zen(int* first, int* second);
