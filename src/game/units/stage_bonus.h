// The prizes of a stage's bonus gauge. Main thread only.
#pragma once

#include <cstdint>

#include "records/item.h"

enum BonusKind { kBonusItem = 0, kBonusMoney = 1, kBonusExperience = 2, kBonusNothing = 10 };

struct BONUS {
  ITEM item;
  std::int32_t kind;
  std::int32_t value;  ///< Of money or experience.
};

inline constexpr int kBonusPrizes = 10;
inline BONUS bonus[16];

/// The modes of setBonus. Any other keeps each prize's kind.
enum BonusMode { kBonusDrawKinds, kBonusItemsOnly };

/// Draws the prizes for a bonus level. With `special` 1 the items get a rarity below 80.
void setBonus(int level, int mode, int special);

/// Draws one prize as a line of text.
void pr_bonus(const BONUS* entry, int x, int y, int depth, int dimmed);
