/*
 * Manages the flag byte that each music row has in the campaign record, and picks item-world music
 * from it. The low two bits say heard and bought, and the bits above hide a row. Buying, hiding
 * and the random choice all work on rows, while the item-world slots store track numbers, so
 * GetMusicDataListNo and the table translate between them.
 */
#include "game/rules/campaign/music_flags.h"

#include <algorithm>
#include <iterator>

#include "game/rules/campaign/campaign.h"
#include "game/rules/tables.h"
#include "library/random.h"
#include "records/ids/content_packs.h"
#include "records/ids/sounds.h"
#include "shell/data/content_packs.h"
#include "shell/text/text_width.h"

namespace {

constexpr int kDefaultTracks[] = {bgm::kItemWorldDefault, bgm::kHardWorldDefault};
constexpr int kRandomTrackTries = 10;

bool isRow(int row) { return row >= 0 && row < musicRowCount(); }

/// A track that has a second version is listed only once.
int listedVersionOf(int track) {
  switch (track) {
    case bgm::kClosingSong: return bgm::kClosingSongListed;
    case bgm::kOpeningSong: return bgm::kOpeningSongListed;
    case bgm::kReprisedSong: return bgm::kReprisedSongListed;
    case bgm::kShortTheme: return bgm::kShortThemeListed;
    default: return track;
  }
}

void withdrawTrack(int row, char group) {
  SetMusicAddBGMAppearFlagUnInit(row, group);
  // A slot may still be set to the track just hidden, so it falls back to its own default.
  for (int slot = 0; slot < std::ssize(kDefaultTracks); ++slot) {
    std::int32_t& choice = comd.itemWorldMusic[slot];
    if (choice == gameTables().MUSICdat[row].musicNo) choice = kDefaultTracks[slot];
  }
}

}  // namespace

// The smaller of the two lengths, so that a row below it is valid in both the table and the flags.
int musicRowCount() { return std::min<int>(std::ssize(gameTables().MUSICdat), kMusicFlagCount); }

int listBoughtMusic() {
  int count = 0;
  for (int row = 0; row < musicRowCount(); ++row) {
    // The list is shared and overwritten at each call, also by GetItemWorldBGM.
    if (comd.musicFlags[row] & kMusicBought) BuyBgmList[count++] = static_cast<std::int16_t>(row);
  }
  return count;
}

void SetMusicViewFlag2(int bgm) {
  const int row = GetMusicDataListNo(listedVersionOf(bgm));
  if (row < 0) return;
  comd.musicFlags[row] |= kMusicHeard;
  if (bgm == bgm::kRandom || bgm == bgm::kItemWorldDefault) comd.musicFlags[row] |= kMusicBought;
}

void SetMusicShopDefFlag() {
  std::fill_n(comd.musicFlags, musicRowCount(), 0);
  MaskMusicShopDefFlag();
}

void MaskMusicShopDefFlag() {
  for (int row = 0; row < musicRowCount(); ++row)
    comd.musicFlags[row] |= gameTables().MUSICdat[row].defaultFlags;
}

void SetMusicAddBGMAppearFlagInit(int row) {
  // Keeps heard and bought and clears the hiding bits: 17 becomes 1.
  if (isRow(row)) comd.musicFlags[row] &= kMusicShownMask;
}

void SetMusicAddBGMAppearFlagUnInit(int row, char group) {
  if (!isRow(row)) return;
  // Heard survives, bought does not: flags 3 with group 16 become 17.
  comd.musicFlags[row] = static_cast<std::uint8_t>((comd.musicFlags[row] | group) & ~kMusicBought);
}

// Has to run after the default flags are set, because those put the hiding bits of these rows
// back. Only a row whose defaults equal the group exactly belongs to it.
void MusicShopAddMusicAppear() {
  for (const auto& [classId, group] : content::kHiddenGroups) {
    for (int row = 0; row < musicRowCount(); ++row) {
      if (gameTables().MUSICdat[row].defaultFlags != group) continue;
      if (gCheckDlCharNo(classId)) {
        SetMusicAddBGMAppearFlagInit(row);
      } else {
        withdrawTrack(row, group);
      }
    }
  }
}

int GetItemWorldBGM(char slot) {
  const int choice = GetItemWorldBGM_Type(slot);
  if (choice != bgm::kRandom) return choice;

  const int bought = listBoughtMusic();
  for (int tries = 0; tries < kRandomTrackTries; ++tries) {
    const int entry = Frandom(bought);
    // With nothing bought every entry is refused here, and the slot's default is played.
    if (entry >= bought) continue;
    const int track = gameTables().MUSICdat[BuyBgmList[entry]].musicNo;
    // The random choice can itself be a bought row, and it is not a track to play, so another draw
    // is made.
    if (track != bgm::kRandom) return track;
  }
  return bought >= 2 ? gameTables().MUSICdat[BuyBgmList[1]].musicNo : kDefaultTracks[slot != 0];
}

int GetItemWorldBGM_Type(signed char slot) { return comd.itemWorldMusic[slot != 0]; }

int GetNextMusicShopBuyBgmListNo(short row) {
  const int rows = musicRowCount();
  const int first = isRow(row) ? row + 1 : 0;
  // A valid start row is left out of the search. With 5 rows and row 3 the order is 4, 0, 1, 2,
  // and row 3 is returned if none is bought. With no rows the loop does not run, so the modulo
  // never divides by zero.
  const int candidates = isRow(row) ? rows - 1 : rows;
  for (int i = 0; i < candidates; ++i) {
    const int candidate = (first + i) % rows;
    if (comd.musicFlags[candidate] & kMusicBought) return candidate;
  }
  return isRow(row) ? row : 0;
}

int GetMusicDataListNo(int bgm) {
  for (int row = 0; row < musicRowCount(); ++row) {
    if (gameTables().MUSICdat[row].musicNo == bgm) return row;
  }
  return -1;
}

int gGetMShopBgmExpDrawSize(int row) {
  return isRow(row) ? GetStrWidth(gameTables().MUSICdat[row].explanation) : 0;
}
