/*
 * Keeps pad settings, hit bytes and the automatic analog direction in globals; keys out of range
 * read as 0 and are ignored on writing.
 */
#include "library/legacy_pad.h"

#include <cstring>

LegacyPad legacyPad;
std::uint8_t g_pause;
float analog_x;
float analog_y;

namespace {

struct stcSaveCommonData {
  std::int32_t status = 0;
};
stcSaveCommonData tsSaveCommonData;

bool isKey(int key) { return key >= 0 && key < LegacyPad::kKeys; }
int hitByte(int key) { return isKey(key) ? legacyPad.hit[key] : 0; }

}  // namespace

void tk752_keyreset() { std::memset(legacyPad.hit, 0, sizeof legacyPad.hit); }
int tk752_keyhit(int key) { return g_pause ? 0 : hitByte(key); }
// Unlike tk752_keyhit, this still answers during a pause. Key 3 reads byte 19; key 16 would need
// byte 32 and gives 0.
int tk752_keyhit2(int key) { return hitByte(LegacyPad::kKeys / 2 + key); }

void tk752_set_key_response(int key, int delay, int interval) {
  if (!isKey(key)) return;
  // Only the low eight bits are kept, so 300 becomes 44.
  legacyPad.repeatDelay[key] = static_cast<std::uint8_t>(delay);
  legacyPad.repeatInterval[key] = static_cast<std::uint8_t>(interval);
}

void tk752_set_key_analog_mode(int mode, int value) {
  legacyPad.analogMode = mode;
  legacyPad.analogParameter = value;
}

void tk752_set_auto_analog(float x, float y) {
  analog_x = x;
  analog_y = y;
}

void tk752_get_auto_analog(float* x, float* y) {
  *x = analog_x;
  *y = analog_y;
}

bool gCheckLoadCommonData() { return tsSaveCommonData.status == 0; }
