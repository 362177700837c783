// The 23 bindable buttons. Each slot has one key and one pad input, and either sets its pad bit.
// Main thread only.
#pragma once

#include <cstdint>

#include "records/ids/pad.h"

/// The inputs of a game pad, as a binding names them. Any other code binds nothing.
namespace pad_input {

enum Code : std::uint8_t {
  kA,
  kB,
  kX,
  kY,
  kLeftShoulder,
  kRightShoulder,
  kBack,
  kStart,
  kLeftStick,
  kRightStick,
  kLeftTrigger,
  kRightTrigger,
  kUp = 28,
  kRight,
  kDown,
  kLeft,
  kNone = 255,
};
inline constexpr int kCount = 32;

}  // namespace pad_input

inline constexpr int kBindingSlots = 23;

/// The bindings by slot. Part of the settings file, so the layout is fixed.
struct stcKeyConfigData {
  std::uint16_t keys[32];
  std::uint16_t pads[32];
};
static_assert(sizeof(stcKeyConfigData) == 128);

/// The pad bit of each slot.
extern const pad::Bits padBtn[kBindingSlots];

class CKeyConfig {
 public:
  /// Keys from this code on (Enter, Tab, arrows, modifiers) have no hold counter.
  static constexpr int kCountedKeys = 256;

  static inline CKeyConfig* s_singleton = nullptr;

  /// Clears bindings and counters.
  void initialize() { *this = {}; }
  void finalize() {}

  void setKeyConfig(int slot, unsigned short key) { bindings_.keys[slot] = key; }
  unsigned short getKeyConfig(int slot) const { return bindings_.keys[slot]; }
  void setPadConfig(int slot, unsigned short code);
  unsigned short getPadConfig(int slot) const { return bindings_.pads[slot]; }

  // Each `out` has room for kBindingSlots values.
  void getAllKeyConfig(unsigned short* out) const;
  void getAllPadConfig(unsigned short* out) const;
  static void setDefaultKeyBoard(unsigned short* out);
  static void setDefaultPad(unsigned short* out);

  void setDefault();
  void loadData(const stcKeyConfigData& in) { bindings_ = in; }
  void saveData(stcKeyConfigData& out) const { out = bindings_; }

  /// For how many frames the input has been down: 1 means that it went down in this one.
  int getPushKeyBtn(int key) const { return keyHolds_[key]; }
  int getPushPadBtn(int code) const { return padHolds_[code]; }

  /// Advance a hold counter or end it. For the raw pad.
  void countKey(int key, bool down) { keyHolds_[key] = down ? keyHolds_[key] + 1 : 0; }
  void countPad(int code, bool down) { padHolds_[code] = down ? padHolds_[code] + 1 : 0; }

 private:
  stcKeyConfigData bindings_ = {};
  std::int32_t keyHolds_[kCountedKeys] = {};
  std::int32_t padHolds_[pad_input::kCount] = {};
};

namespace KeyConfig {

/// The bits that mean a slot's button, a direction's with its stick bit; 0 for the shortcuts.
std::int32_t getKeyConfigBit(int slot);

}  // namespace KeyConfig
