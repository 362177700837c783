// The handheld's key buffer, seen through the campaign's remap of keys 0-15. Nothing fills the
// buffer on this platform; what the screens need from here is keyreset. Main thread only.
#pragma once

/// Swallows this frame's presses and clicks, so that one press acts once.
void keyreset();
/// Zeroes the analogue stick's reading.
void AnalogKeyReset();

/// 0 while the game is paused.
int keyhit(int key);
/// Key 16 + `key`.
int keyhit2(int key);
void set_key_response(int key, int delay, int interval);
/// Of every key, in frames. The defaults suit a menu.
void setKeyRepeat(int delay = 20, int interval = 5);

/// Maps key 0 back to itself.
void init_UserButton();
/// Maps key `n` to `key`; an `n` outside the remap is ignored.
void set_UserButton(int n, int key);
/// The key that `n` is mapped to; `n` itself outside the remap.
int convert_UserButton(int n);

/// The draw_btn kind that shows a key, or -1.
int convert_UserButtonIcon(int key);
void draw_UserButtonIcon(const int* colour, int x, int y, int depth, int w, int h, int key);
