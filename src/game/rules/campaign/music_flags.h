// Which tracks the player has heard and bought, and the music of the item world.
// Main thread only. A row is a position in the music table, and in comd.musicFlags.
#pragma once

#include <cstdint>

#include "records/campaign.h"

/// The bits above these two number the additional content that hides the track.
enum MusicFlag { kMusicHeard = 1, kMusicBought = 2, kMusicShownMask = 3 };

/// The rows that are bought, as of the last listBoughtMusic.
inline std::int16_t BuyBgmList[kMusicFlagCount];
/// Fills BuyBgmList and returns its length.
int listBoughtMusic();

/// The rows of the music table that the campaign has flags for.
int musicRowCount();

/// Marks a track as heard. The item world's standard choices count as bought too.
void SetMusicViewFlag2(int bgm);

/// Gives every row its default flags; MaskMusicShopDefFlag adds them to what is there.
void SetMusicShopDefFlag();
void MaskMusicShopDefFlag();

/// Shows a track.
void SetMusicAddBGMAppearFlagInit(int row);
/// Hides a track, and takes its purchase back.
void SetMusicAddBGMAppearFlagUnInit(int row, char group);
/// Shows the tracks of the additional characters that are installed, and hides the others'.
void MusicShopAddMusicAppear();

/// The track to play for slot 0 or 1, drawn from the bought ones when the slot says so.
int GetItemWorldBGM(char slot);
/// What the slot is set to.
int GetItemWorldBGM_Type(signed char slot);

/// The next bought row after `row`, wrapping; a negative row asks for the first.
int GetNextMusicShopBuyBgmListNo(short row);
/// The row of a track, or -1.
int GetMusicDataListNo(int bgm);
/// The drawn width of a row's explanation.
int gGetMShopBgmExpDrawSize(int row);
