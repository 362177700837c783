// What broken chests give, and the queue of messages about it. Main thread only.
#pragma once

#include <cstdint>

#include "records/item.h"

struct CHARACTER;

enum TreasureKind { kTreasureStored, kTreasureMoney, kTreasureExperience, kTreasureLost };

/// The first `itmess` entries are queued. A chest beyond them still gives, but without a message.
inline constexpr int kMaxTreasureMessages = 12;
struct TreasureMessages {
  std::uint8_t itmesmode[kMaxTreasureMessages];  ///< A TreasureKind.
  char itmesstr[kMaxTreasureMessages][128];
  ITEM* itmes[kMaxTreasureMessages];
  ITEM missit[kMaxTreasureMessages];  ///< The items that found no room.
};
inline constinit TreasureMessages treasureMessages{};

/// Draws and hands out the contents of a chest that a player unit broke. Returns 0 for any other.
int get_TreasureItem(CHARACTER* chest, int level);

/// Shows one queued message; an x of -1 centres it.
void mes_TreasureItem(int x, int y, int i);
/// Shows the first eight together, and empties the queue.
void mes_TreasureItems();

/// Removes every plain chest from the map.
void delete_TreasureItem();
