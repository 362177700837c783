// Small steps that the menus of the title, town, camp, battle and settings all take. Main thread
// only.
#pragma once

struct MenuAreas;

/// Uses up the frame's input, so that the press acts once, and plays the sound that answers it.
void answerInput(int sound);

/// A fresh press of cancel, or a right click anywhere.
bool cancelPressed();

/// Follows up and down through `rows` rows, at least one, with a wrap and the cursor sound.
/// True when either was pushed. A held key wraps too, where a list's cursor (stepList) stops.
bool stepCursor(int& cursor, int rows);

/// Follows the pointer over a menu's rows, with the cursor sound.
void followPointer(int& cursor, const MenuAreas& menu);

/// Brings a value that has left 0 to `count` - 1 back in from the other side.
constexpr int wrapIndex(int value, int count) { return (value % count + count) % count; }
