// The options that the campaign keeps, and the way to the settings screen. The title, the camp menu
// and the battle run it, once TOUCH_EVENT::addMouseEventOption has been called. Main thread only.
#pragma once

namespace option_row {

enum Row : int {
  kCursorScheme,
  kPlayerActions,
  kEnemyActions,
  kEffectSpeed,
  kMoveSpeed,
  kTextSpeed,
  kVoiceLanguage,
  kMusicVolume,
  kMessageVolume,
  kVoiceVolume,
  kEffectVolume,
  kSettings,
  kCount,
};

}  // namespace option_row

/// The cursor's row. It is kept from one opening to the next.
inline int opty;

/// One frame of input and drawing. Returns 1 when the player closes the screen. The position is
/// not used.
int B_option(int x = 450, int y = 16);
