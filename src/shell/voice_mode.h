// Which language the voices speak. The mode is kept in the campaign. Main thread only.
#pragma once

/// 0 is English and 1 Japanese; 2 is recorded but changes no sound. Returns 1 when the other voices
/// have started to load.
int set_UsaVoiceMode(char mode, int reload);

/// The language that is being spoken, which need not be the recorded mode.
int get_UsaVoiceMode();

inline int giGetSeVoicePackLanguage(int) { return -1; }
