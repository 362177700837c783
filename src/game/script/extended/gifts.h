// Handing the player items and money, and the popups that say so. Texts are in-program text ids.
#pragma once

#include <cstdint>

struct ITEM;

enum class Stored { kInBag, kInWarehouse, kNowhere };

/// Puts a copy in the bag, or failing that in the warehouse.
Stored storeItem(const ITEM& item);
/// The same, but an item without room waits in the shop.
Stored storeItemOrShelve(const ITEM& item);

/// Where a popup stands, and for how many frames.
struct Popup {
  int y;
  int frames;
};

inline constexpr Popup kBriefNotice{48, 90};
inline constexpr Popup kNotice{48, 120};
inline constexpr Popup kLongNotice{48, 150};
inline constexpr Popup kPresentation{96, 180};

void showLines(Popup popup, const int* colour, const char* first, const char* second,
               int delay = 0);
void showTexts(Popup popup, const int* colour, int first, int second);
void showItem(Popup popup, const int* colour, int text, const ITEM& item);
/// The item under a line that says where it went, or `noRoomText` in red.
void showWhereStored(Popup popup, Stored place, const ITEM& item, int noRoomText);
/// A number and its unit, over a text.
void showAmount(Popup popup, const int* colour, int amount, int unitText, int text);
