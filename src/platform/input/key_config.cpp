/*
 * Holds the tables that tie each slot to its pad bits and its default inputs, and copies the
 * bindings in and out by slot. The tables and the binding arrays share one index, so a slot must
 * stand at the same place in each. CRawPad1 walks that index to turn keys and pad inputs into
 * bits.
 */
#include "platform/input/key_config.h"

#include <algorithm>

#include "platform/input/devices.h"
#include "platform/log.h"

// clang-format off
const pad::Bits padBtn[kBindingSlots] = {
    pad::kTriangle, pad::kCross, pad::kCircle, pad::kSquare, pad::kL, pad::kR,
    pad::kDpadUp, pad::kDpadRight, pad::kDpadDown, pad::kDpadLeft,
    pad::kStart, pad::kSelect, pad::kExtra,
    pad::shortcut(0), pad::shortcut(1), pad::shortcut(2), pad::shortcut(3), pad::shortcut(4),
    pad::shortcut(5), pad::shortcut(6), pad::shortcut(7), pad::shortcut(8), pad::shortcut(9)};

namespace {

using enum pad_input::Code;

// The ten shortcut slots have no entry here, and an array fills the places left out with 0.
constexpr std::int32_t KEY_CONV[kBindingSlots] = {
    pad::kTriangle, pad::kCross, pad::kCircle, pad::kSquare, pad::kL, pad::kR,
    pad::kUp, pad::kRight, pad::kDown, pad::kLeft,
    pad::kStart, pad::kSelect, pad::kExtra};

constexpr std::uint16_t defKey[kBindingSlots] = {
    'I', 'K', 'L', 'J', 'Q', 'E',
    'W', 'D', 'S', 'A',
    key::kLeftControl, key::kTab, 'O',
    '1', '2', '3', '4', '5', '6', '7', '8', '9', '0'};

// Slots 16 to 22 start without a pad input: kNone is 255, beyond pad_input::kCount, so
// applyPadBindings passes over them.
constexpr std::uint8_t defGameKey[kBindingSlots] = {
    kY, kA, kB, kX, kLeftShoulder, kRightShoulder,
    kUp, kRight, kDown, kLeft,
    kStart, kBack, kRightStick,
    kLeftTrigger, kRightTrigger, kLeftStick, kNone, kNone, kNone, kNone, kNone, kNone, kNone};
// clang-format on

}  // namespace

void CKeyConfig::setPadConfig(int slot, unsigned short code) {
  err_printf("setPadConfig:no:%d, key:%d\n", slot, code);
  bindings_.pads[slot] = code;
}

void CKeyConfig::getAllKeyConfig(unsigned short* out) const {
  std::copy_n(bindings_.keys, kBindingSlots, out);
}

void CKeyConfig::getAllPadConfig(unsigned short* out) const {
  std::copy_n(bindings_.pads, kBindingSlots, out);
}

void CKeyConfig::setDefaultKeyBoard(unsigned short* out) { std::ranges::copy(defKey, out); }
void CKeyConfig::setDefaultPad(unsigned short* out) { std::ranges::copy(defGameKey, out); }

// Writes the first 23 entries of each array; the other nine keep what they held.
void CKeyConfig::setDefault() {
  setDefaultKeyBoard(bindings_.keys);
  setDefaultPad(bindings_.pads);
}

std::int32_t KeyConfig::getKeyConfigBit(int slot) { return KEY_CONV[slot]; }
