// Animations that differ between the two skins. Main thread only.
#pragma once

namespace CHECK_ANIME {

/// In the new skin, the animation's replacement plus `offset`, if it has one.
int ConvertAnimeNo(int animation, int offset);
/// The sign is kept.
int ConvertSequenceNo(int animation, int sequence);
/// Gives the markers over the map's units the sequences of the skin now in use.
void ChangeAnime_Town();

inline constexpr int kFilterFromSettings = -1;
/// Whether the animation's texture is drawn filtered under a character filter type.
bool isFilter(int animation, int filterType = kFilterFromSettings);

/// The colour of cut-in bodies, which scripts choose.
inline int sAnimeCol;
inline void setAnimeCol(int colour) { sAnimeCol = colour; }
inline int getAnimeCol() { return sAnimeCol; }

}  // namespace CHECK_ANIME
