/*
 * Plays music and effects whose archive members are FLAC data or absent, and checks that the log
 * names the member and its archive. The fixture writes both archives, loads them through the file
 * manager and then brings up the sound manager; the log capture spans the frames in which the
 * music plays.
 */
#include "engine/compat/sound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/sound/sound_manager.h"
#include "platform/clock.h"
#include "shell/data/sound_files.h"
#include "support/data/byte_builder.h"
#include "support/devices/audio.h"
#include "support/system/file_system.h"
#include "support/system/log_capture.h"

namespace {

using namespace std::string_literals;
using testing::HasSubstr;

/// The start of a FLAC file, which the Vorbis decoder does not take.
const std::string kFlac = "fLaC\0\0\0\x22"s + std::string(34, '\0');

class SoundCalls : public testing::Test, public test::FileSystem {
 protected:
  SoundCalls() {
    test::recordAudio();
    write("bgm.dat", test::archiveHolding("FLAC.OGG", kFlac));
    write("se.dat", test::archiveHolding("FLAC.OGG", kFlac));
    start();
    sounds_.load();
    while (!sounds_.isLoadEnd()) g_pFileMgr->run(false);
    CSoundFileMgr::s_singleton = &sounds_;
    CSndMgr::create();
    glInitAtrac3(kMusicChannel, 1, 255, 1);
    glSetSndpVolumeRate(1);
  }
  // Undoes the constructor's last steps in reverse. The singleton points at a member of the
  // fixture, so it is cleared before that member goes.
  ~SoundCalls() override {
    glExitAtrac3(kMusicChannel);
    CSndMgr::release();
    CSoundFileMgr::s_singleton = nullptr;
  }

  /// Runs frames until the music has ended, and a few more.
  static void settle() {
    for (int frame = 0; frame < 200; ++frame) {
      const auto& music = gsAc3[kMusicChannel].player;
      // The first eleven frames run regardless, since music that has not begun looks just like
      // music that has ended. The loop gives up after 200 frames.
      if (frame > 10 && !(music && music->isBusy())) return;
      g_pSndMgr->run();
      Sleep(5);
    }
  }

  CSoundFileMgr sounds_;
};

TEST_F(SoundCalls, EveryMessageNamesTheMemberAndItsArchive) {
  const SePlayParams params{.volume = 200};
  const std::string log = test::loggedBy([&] {
    glReadyAtrac3Bgm(kMusicChannel, "flac.ogg", 0, 1, kSoundCommon, 0, 0, 0);
    glPlaySe("flac.ogg", 0, kSoundCommon, &params);
    settle();
    glReadyAtrac3Bgm(kMusicChannel, "absent.ogg", 0, 1, kSoundCommon, 0, 0, 0);
    glPlaySe("absent", 0, kSoundCommon, &params);
  });
  // A member found by "flac.ogg" is logged in the archive's spelling, an absent one in the
  // caller's.
  EXPECT_THAT(log,
              HasSubstr("A sound is not Ogg Vorbis and is not played (FLAC.OGG in bgm.dat)\n"));
  EXPECT_THAT(log, HasSubstr("A sound is not Ogg Vorbis and is not played (FLAC.OGG in se.dat)\n"));
  EXPECT_THAT(log, HasSubstr("The sound archive bgm.dat has no member absent.ogg\n"));
  EXPECT_THAT(log, HasSubstr("The sound archive se.dat has no member absent\n"));
}

}  // namespace
