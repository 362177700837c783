/*
 * Checks that music requests are noted in comd and mark the right row of the track table as heard,
 * using a three-row table set up by the fixture.
 */
#include "game/units/sound.h"

#include <gtest/gtest.h>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/music_flags.h"
#include "game/rules/tables.h"
#include "library/sound/front_end.h"
#include "support/data/game_tables.h"

namespace {

class Music : public GameTablesTest {
 protected:
  Music() {
    tracks[0].musicNo = 12;
    tracks[1].musicNo = 105;
    tracks[2].musicNo = 100;
    tables_->MUSICdat = tracks;
  }

  stcMusicDat tracks[3]{};
  ScopedTables tables_;
};

TEST_F(Music, EveryRequestIsNotedAndOnlyAudibleTracksCountAsHeard) {
  struct Case {
    int music, volume, row;
    bool heard;
  };
  // The order matters: track 12 first plays at volume 0, which leaves its flag unset, and later at
  // 70, which sets it. Row -1 skips the flag check.
  for (const Case c : {Case{0, 90, -1, false}, Case{12, 0, 0, false}, Case{105, 80, 1, true},
                       Case{100, 90, 2, true}, Case{12, 70, 0, true}}) {
    BGMplay(c.music, c.volume);
    EXPECT_EQ(comd.musicNo, c.music);
    EXPECT_EQ(comd.musicVolume, c.volume);
    EXPECT_EQ(Gbgm, c.music);
    if (c.row >= 0) {
      EXPECT_EQ((comd.musicFlags[c.row] & kMusicHeard) != 0, c.heard) << c.music;
    }
  }

  // The loop has set this flag already; once cleared, it can only come back through BGMplay2().
  comd.musicFlags[1] = 0;
  BGMplay2(105, 60);
  EXPECT_EQ(comd.musicNo, 105);
  EXPECT_EQ(comd.musicVolume, 60);
  EXPECT_TRUE(comd.musicFlags[1] & kMusicHeard);
}

TEST_F(Music, TheItemWorldsRequestPlaysItsChosenTrack) {
  comd.itemWorldMusic[0] = 12;
  for (const int request : {255, 65535}) {
    // Cleared so that each request has to choose the track anew.
    nIWBgmNo = 0;
    BGMplay(request, 90);
    EXPECT_EQ(comd.musicNo, 12) << request;
    EXPECT_EQ(nIWBgmNo, 12) << request;
  }
}

}  // namespace
