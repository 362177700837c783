/*
 * Stores an item in the first list that has room, and puts up the notices about gifts. The storing
 * functions return where the item went, and showWhereStored turns that result into a text and a
 * colour, so a caller stores first and announces after.
 */
#include "game/script/extended/gifts.h"

#include <algorithm>

#include "game/rules/campaign/campaign.h"
#include "game/rules/item/bag.h"
#include "game/units/effects/popups.h"
#include "shell/draw/windows.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/results.h"
#include "texts/script_events.h"

Stored storeItem(const ITEM& item) {
  if (AddItem(kListBag, &item) >= 0) return Stored::kInBag;
  return AddItem(kListWarehouse, &item) >= 0 ? Stored::kInWarehouse : Stored::kNowhere;
}

Stored storeItemOrShelve(const ITEM& item) {
  const Stored place = storeItem(item);
  // The result stays kNowhere even when the shop takes the item, so that callers can still say
  // there was no room.
  if (place == Stored::kNowhere) AddItem(kListShop, &item);
  return place;
}

void showLines(Popup popup, const int* colour, const char* first, const char* second, int delay) {
  // A null second line gives a window of one line.
  mes_call(kAutomatic, popup.y, kAutomatic, second ? 2 : 1, popup.frames, colour, first, second,
           delay);
}

void showTexts(Popup popup, const int* colour, int first, int second) {
  showLines(popup, colour, GetInProgramText(first), GetInProgramText(second));
}

void showItem(Popup popup, const int* colour, int text, const ITEM& item) {
  mesIT_call2(kAutomatic, popup.y, kAutomatic, 1, popup.frames, colour, GetInProgramText(text),
              &item, 0);
}

void showWhereStored(Popup popup, Stored place, const ITEM& item, int noRoomText) {
  if (place == Stored::kNowhere) return showItem(popup, MjColr, noRoomText, item);
  showItem(popup, MjColb, place == Stored::kInBag ? text::kPutInBag : text::kSentToWarehouse, item);
}

void showAmount(Popup popup, const int* colour, int amount, int unitText, int text) {
  constexpr int kDelay = 10;
  char line[128];
  // The number runs straight into the unit's text, so any space between them has to come from that
  // text.
  formatText(line, "%d%s", amount, GetInProgramText(unitText));
  showLines(popup, colour, line, GetInProgramText(text), kDelay);
}
