// Showing a track's explanation where it does not fit: moving, or cut short. `row` is a position in
// the music table; one that is not there draws nothing. Main thread only.
#pragma once

/// The count with which a ticker begins, just before its text comes in from the right.
inline constexpr int kTickerStart = -5;

/// Moves the ticker by a pixel, and starts it again once the text has left the field.
void gSetBgmExpScrollCnt(int row, int* count, int width);
/// Draws what lies in the field, with the text's left edge at x + width - count.
void gDrawBgmExpScroll(int row, int count, int x, int y, int z, int width);

/// Draws at most `limit` / 2 characters, or 64 for a negative limit.
void gDrawBgmExp(int row, int x, int y, int z, int limit);
