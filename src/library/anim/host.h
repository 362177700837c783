// What the animation player needs of the game above it. Defined in app/host/library_host.cpp.
#pragma once

namespace host {

/// The number of a file's sequence in the current skin, with the sign of `sequence`.
int skinSequenceNo(int anime, int sequence);

/// As a filter type: the one that the settings name.
constexpr int kConfiguredFilterType = -1;

/// Whether a file's textures may be filtered under a filter type.
bool isAnimeFiltered(int anime, int filterType);

/// The settings for character textures: whether they are filtered, and how (an ETexFilter).
bool isCharaTexFilter();
int charaTexFilterType();

}  // namespace host
