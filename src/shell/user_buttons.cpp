/*
 * Sends key queries through the campaign's button table on their way to the legacy key buffer,
 * except keyhit2, whose key goes on unchanged. One range check guards both reading and writing the
 * table, so a key outside it stands for itself. keyreset clears the pad's hits and the mouse state
 * together.
 */
#include "shell/user_buttons.h"

#include <algorithm>
#include <iterator>

#include "library/legacy_pad.h"
#include "shell/host.h"
#include "shell/input/pad.h"
#include "shell/mouse/touch_manager.h"
#include "shell/mouse/touch_registry.h"
#include "shell/text/draw_text.h"

namespace {

constexpr int kIconLevel = 11;

bool isRemappable(int key) { return key >= 0 && key < std::ssize(host::campaignUserButtons()); }

/// The entry comes from a save, so it may name no key; the key buffer ignores such a one.
int remapped(int key) { return isRemappable(key) ? host::campaignUserButtons()[key] : key; }

}  // namespace

void keyreset() {
  std::ranges::fill(legacyPad.hit, 0);
  PAD::padBtnClear();
  // The touch singletons may not exist yet; the pad is cleared either way.
  if (clsTouchDataManager::s_singleton) clsTouchDataManager::s_singleton->mouseReset();
  if (clsTouchManager::s_singleton) clsTouchManager::s_singleton->resetMoveFlag();
}

void AnalogKeyReset() { std::ranges::fill(legacyPad.analog, 0); }

int keyhit(int key) { return tk752_keyhit(remapped(key)); }

int keyhit2(int key) { return tk752_keyhit2(key); }

void setKeyRepeat(int delay, int interval) {
  for (int key = 0; key < LegacyPad::kKeys; ++key) set_key_response(key, delay, interval);
}

void set_key_response(int key, int delay, int interval) {
  tk752_set_key_response(remapped(key), delay, interval);
}

void init_UserButton() { set_UserButton(0, 0); }

void set_UserButton(int n, int key) {
  if (isRemappable(n)) host::campaignUserButtons()[n] = key;
}

int convert_UserButton(int n) { return remapped(n); }

int convert_UserButtonIcon(int key) {
  // With entry 3 set to 0, key 3 gives kConfirm; an entry of 5, or a key outside the table, gives
  // -1, for which draw_UserButtonIcon draws nothing.
  return isRemappable(key) && remapped(key) == 0 ? button_kind::kConfirm : -1;
}

void draw_UserButtonIcon(const int* colour, int x, int y, int depth, int w, int h, int key) {
  const int kind = convert_UserButtonIcon(key);
  if (kind >= 0) draw_btn(x, y, depth, w, h, colour, kind, kIconLevel);
}
