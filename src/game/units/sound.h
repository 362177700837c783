// The game's one-call sounds. Music is noted in the campaign, so that a save resumes it and the
// music shop knows what has been heard. Main thread only.
//
// Music 0 is silence, 1-99 are tracks, 100 stops a song, 100 + n is song n, and 255 stands for the
// item world's music.
#pragma once

/// At the master effect volume.
void SEplay(int sound);
/// Plays an effect after some frames; nothing when the job pool is full.
void DelaySE(short sound, short volume, int frequency, int frames);

void BGMplay(int music, int volume);
/// Notes the music, and changes the volume of whatever plays without restarting it.
void BGMplay2(int music, int volume);
/// Prepares the track and starts it. `frames` is ignored.
void BGMplayEx_Set(int music, int frames);

// Deferred requests are not served: an effect that must be heard late goes through DelaySE.
inline void BGMplayEx() {}
inline void SEplay_DelaySet(int /*sound*/, int /*frames*/) {}
