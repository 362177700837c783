// What the assembly's screens have in common. Each call draws for one frame. Main thread only.
#pragma once

#include "records/kinds.h"
#include "shell/draw/windows.h"

struct STATUS;

namespace assembly {

/// The order in which stats are listed.
inline constexpr Stat kShownStats[kStatCount] = {kStatHp,  kStatSp,  kStatAtk, kStatDef,
                                                 kStatInt, kStatRes, kStatHit, kStatSpd};

/// A text in a window, centred at the top.
void drawTitle(int text);
/// A text in a window that ends at the right edge.
void drawHint(int y, int text, const int* colour = MjCol);
void drawStatLabel(int stat, int x, int y, int height);

/// Lines with a label at the left and a value at the right, one under the other.
struct Ledger {
  /// The most mana that a narrow window spells out.
  static constexpr int kMostManaShown = 999'998;

  int x;
  int y;  ///< Of the next line.
  int width;

  void line(int text, const int* colour = MjCol);
  void line(int label, const char* value, const int* colour = MjCol);
  void number(int label, int value);
  /// `format` is a text with one conversion.
  void formatted(int label, int format, int value);
  void mana(int label, int amount, int mostShown = kMostManaShown);
};

/// The names of the active units, with a scroll bar and the cursor, in a window at the left.
void drawRoster(int y, int visible, int cursor, int top, const int* (*colourOf)(const STATUS&));

}  // namespace assembly
