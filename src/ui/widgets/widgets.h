// Gauges, help bars and the other small parts that menus share. Each call draws for one frame, on
// the menu level. Main thread only.
#pragma once

// A gauge with a `max` of 0 is not drawn. The first two run past `w` for a value above it.
void RenderGauge(int x, int y, int depth, int w, long long value, long long max, const int* colour);
/// With a frame.
void RenderGauge2(int x, int y, int depth, int w, long long value, long long max,
                  const int* colour);
/// A gradient between two colours, which are eight ints.
void RenderGauge3(int x, int y, int depth, int w, long long value, long long max,
                  const int* colours);
/// A box that goes from the first colour on the left to the second on the right.
void RenderC2box(int x, int y, int depth, int w, int h, const int* colours);

/// The bonus gauge with its level.
void RenderIGauge(int x, int y, int depth);
void RenderDevilGauge(int x, int y, int depth);

/// The height of the cell under the map cursor, at the right edge.
void render_DM(int y);
/// The party's money in a window of 121 x 22.
void pr_ino(int x, int y, int depth);
/// The blinking arrows of a list's window, where there is more to scroll to.
void pr_UpDown(int x, int y, int w, int h, int scroll, int rows, int count);

// Help bars of one line, 442 x 23 unless said otherwise.
/// At the bottom.
void pr_help(const char* text);
/// At the top.
void pr_help2(const char* text);
void pr_help3(const char* text, int x, int y);
/// 470 wide.
void pr_help4(const char* text, int x, int y);
/// Centred at the bottom.
void pr_help5(const char* text, int w);
/// At the bottom, over other menus.
void pr_helpZ(const char* text);
