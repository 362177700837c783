// The player's settings: one record, kept in game.cfg beside the executable, or in the user's
// configuration folder when the executable's folder cannot be written. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/input/key_config.h"

enum eLANGUAGE_TYPE : int { kLanguageEnglish, kLanguageJapanese };

enum _EDispMode : int {
  kDisplayCurrent,  ///< The window as it stands after a re-layout.
  kDisplayListed,   ///< A window of a listed resolution.
  kDisplayFixed,    ///< 960 x 544.
  kDisplayFreeScale,
  kDisplayMaximised,
  kDisplayFullScreen,
  kDisplayDesktop,
};

enum eCHARA_TEX_FILTER_TYPE : int { kCharaFilterNearest, kCharaFilterLinear, kCharaFilterBicubic };

/// The contents of the settings file, so the layout is fixed. A switch is on only when it is 1.
struct SettingsRecord {
  std::uint8_t mouse;
  std::uint8_t reserved1;
  stcKeyConfigData bindings;
  std::uint8_t screenMode;        ///< 0 framed, 1 borderless.
  std::uint8_t screenSize;        ///< The display mode at start-up, counted from kDisplayFixed.
  std::uint8_t screenResolution;  ///< A row of the settings screen's list.
  std::uint8_t verticalSync;
  std::uint8_t newSkin;
  std::uint8_t cpuOptimisation;
  std::uint8_t charaTexFilter;
  std::uint8_t voiceLanguage;
  std::int8_t textLanguage;
  std::uint8_t displayType;
  std::uint16_t windowWidth;
  std::uint16_t windowHeight;
  std::int8_t charaTexFilterType;
  std::uint8_t reserved2[111];
};
static_assert(sizeof(SettingsRecord) == 256 && offsetof(SettingsRecord, screenMode) == 130 &&
              offsetof(SettingsRecord, windowWidth) == 140);

class CGameConfig {
 public:
  static inline CGameConfig* s_singleton = nullptr;

  /// Creates CKeyConfig and reads the file. The file manager must exist.
  CGameConfig() { initialize(); }
  /// Settings that are neither read from the file nor written to it at the end.
  explicit CGameConfig(const SettingsRecord& record) : record_(record) {}
  ~CGameConfig() { finalize(); }
  CGameConfig(const CGameConfig&) = delete;
  CGameConfig& operator=(const CGameConfig&) = delete;

  /// Whatever the file holds, the game starts in full screen and in the platform's language.
  void initialize();
  void finalize();

  /// A missing file is created with the defaults. False for a damaged one.
  bool load();
  /// Writes the record as it stands. On failure the old file stays.
  bool save();
  /// Takes over the window's size and the current bindings, then saves.
  bool save_();
  /// Where load and save read and write, settled at start-up.
  const std::string& settingsPath();
  /// False when neither the game's folder nor the user's can hold the settings, so that changes
  /// last only until the game ends.
  bool isKept() const { return kept_; }

  /// Also resets the bindings in force.
  void setDefault();
  void setFullScreenA();

  void setMouse(bool on) { record_.mouse = on; }
  bool isMouse() const { return record_.mouse == 1; }
  void setKeyConfigData(const stcKeyConfigData& bindings) { record_.bindings = bindings; }
  stcKeyConfigData& getKeyConfigData() { return record_.bindings; }
  void setScreenMode(char mode) { record_.screenMode = mode; }
  int getScreenMode() const { return record_.screenMode; }
  void setScreenSize(char size) { record_.screenSize = size; }
  int getScreenSize() const { return record_.screenSize; }
  void setScreenResolition(char row) { record_.screenResolution = row; }
  int getScreenResolition() const { return record_.screenResolution; }
  void setVSync(bool on) { record_.verticalSync = on; }
  bool isVSync() const { return record_.verticalSync == 1; }
  void setNewUI(bool on) { record_.newSkin = on; }
  bool isNewUI() const { return record_.newSkin == 1; }
  void setCPUOptimisation(bool on) { record_.cpuOptimisation = on; }
  bool isCPUOptimisation() const { return record_.cpuOptimisation == 1; }
  void setCharaTexFilter(bool on) { record_.charaTexFilter = on; }
  bool isCharaTexFilter() const { return record_.charaTexFilter == 1; }
  void setCharaTexFilterType(eCHARA_TEX_FILTER_TYPE type) { record_.charaTexFilterType = type; }
  eCHARA_TEX_FILTER_TYPE getCharaTexFilterType() const {
    return static_cast<eCHARA_TEX_FILTER_TYPE>(record_.charaTexFilterType);
  }
  void setVoiceLanguage(char language) { record_.voiceLanguage = language; }
  int getVoiceLanguage() const { return record_.voiceLanguage; }
  void setLanguageType(eLANGUAGE_TYPE language) { record_.textLanguage = language; }
  eLANGUAGE_TYPE getLanguageType() const {
    return static_cast<eLANGUAGE_TYPE>(record_.textLanguage);
  }

  void setDisplayType(_EDispMode mode) { record_.displayType = mode; }
  _EDispMode getDisplayType() const { return static_cast<_EDispMode>(record_.displayType); }
  bool isFullScreen() const {
    return getDisplayType() == kDisplayFullScreen || getDisplayType() == kDisplayDesktop;
  }
  /// Whether the display type has been set to another since changeDisplayType.
  bool isChangeDisplayType() const { return previousDisplayType_ != record_.displayType; }
  void changeDisplayType() { previousDisplayType_ = record_.displayType; }
  int getWindowWidth() const { return record_.windowWidth; }
  int getWindowHeight() const { return record_.windowHeight; }

 private:
  void followPlatformLanguage(bool keepVoices);

  SettingsRecord record_{};
  std::string path_;
  bool loaded_ = false;
  bool kept_ = true;
  std::uint8_t previousDisplayType_ = 0;
};

inline CGameConfig& gameConfig() { return *CGameConfig::s_singleton; }

// What nearly every screen asks. Without settings the answers are the defaults.
inline bool isNewSkin() { return !CGameConfig::s_singleton || gameConfig().isNewUI(); }
inline eLANGUAGE_TYPE textLanguage() {
  return CGameConfig::s_singleton ? gameConfig().getLanguageType() : kLanguageEnglish;
}
inline bool isJapanese() { return textLanguage() == kLanguageJapanese; }
