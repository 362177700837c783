/*
 * Scales movie volume by the music balance, where 9 means full.
 */
#include "engine/movie/host.h"
#include "library/sound/front_end.h"
#include "shell/game_window.h"

int host::movieVolume() { return BGM_VOL * Snd_GetBgmVolBalance() / 9; }

bool host::isAudioHeld() { return g_gameWindow.audioHold; }
