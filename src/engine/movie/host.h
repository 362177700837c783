// What the movie player needs of the game above it. Defined in app/host/movie_host.cpp.
#pragma once

namespace host {

/// 0 to 255.
int movieVolume();

/// While this is true a movie's sound is not fed. Called on the movie's audio thread.
bool isAudioHeld();

}  // namespace host
