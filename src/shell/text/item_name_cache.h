// Prepared glyphs of item names, an entry for each line of an item window. An entry number that is
// out of range is ignored. Main thread only.
#pragma once

#include <cstdint>

/// Empties the entries of a window's 14 lines.
void gClearDrawTextCache();
void gClearDrawTextCache(unsigned short entry);
void gSetItemWndItemVisible(unsigned short entry, unsigned char visible);
bool gIsMatchItemWndItemNo(unsigned short entry, unsigned short item);

/// Prepares the first 20 glyphs of a Shift-JIS text. Its inline pictures are drawn at once.
void set_mjEXItemName(unsigned short entry, unsigned short item, int x, int y, int depth,
                      const int* colour, float scaleX, float scaleY, const char* text, int level);
/// The same with the colour as bytes, red lowest.
void gSetItemMenuItemText(unsigned short entry, unsigned short item, int x, int y, int depth,
                          std::uint32_t colour, float scaleX, float scaleY, const char* text,
                          int level);
void set_mjEXItemNameColor(unsigned short entry, const int* colour);
void set_mjEXItemNamePos(unsigned short entry, int x, int y, int depth);

/// Queues the visible ones of the window's entries.
void draw_mjEXItemName();
void draw_mjEXItemName2(unsigned short entry);

/// Forgets the textures of all entries.
void releaseItemNameCache();
