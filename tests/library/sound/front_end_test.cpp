/*
 * Checks the sound front end without any loaded sound data: start-up, message calls on wrong
 * channels, resident banks and the choice of language. The fixture begins each case with a fresh
 * sound object and initialised stream channels, and puts the read flag back to 0 afterwards. Cases
 * that need sound to count as ready set that flag themselves.
 */
#include "library/sound/front_end.h"

#include <gtest/gtest.h>

#include "engine/compat/sound.h"
#include "library/sound/host.h"
#include "library/sound/sound_object.h"
#include "library/sound/tables.h"

namespace {

using VelSound::clsSound;

class SoundFrontEnd : public testing::Test {
 protected:
  SoundFrontEnd() {
    // Drops an object left by earlier code, so that each case meets a new one.
    clsSound::mDeleteInstance();
    for (unsigned ch = 0; ch < kStreamChannels; ++ch) glInitAtrac3(ch, ch == kMusicChannel, 200, 1);
  }
  ~SoundFrontEnd() override {
    for (unsigned ch = 0; ch < kStreamChannels; ++ch) glExitAtrac3(ch);
    SetSoundReadFlag(0);
    clsSound::mDeleteInstance();
  }
};

TEST_F(SoundFrontEnd, BootsBeforeTheSoundObjectIsMade) {
  // Sound_Init has to cope with a null object pointer, so the pointer is cleared by hand instead
  // of relying on the fixture.
  gpcSound = nullptr;
  Sound_Init();
  EXPECT_EQ(Snd_GetSeVolBalance(), 6);
  EXPECT_EQ(Snd_isIdle_StationFile(), 1);
}

TEST_F(SoundFrontEnd, MessageCallsOnAnotherChannelDoNothing) {
  glReadyAtrac3Bgm(kMusicChannel, "", 0, 0, 0, 0, 0, 0);
  // Copied after the music is prepared, so that any change made by the message calls shows up in
  // the comparison below.
  const stcVolume music = gsAc3[kMusicChannel];
  // Both -1 and 255 are tried because they become the same value once narrowed to a byte.
  for (const int ch : {2, 3, -1, 255}) {
    SndMsg_Stop(ch);
    SndMsg_SetVol(ch, 0, 10);
    EXPECT_EQ(SndMsg_isReady(ch), 0) << ch;
    EXPECT_EQ(SndMsg_Ready(ch, 1), 0) << ch;
    EXPECT_EQ(SndMsg_Play(ch, 1, 100), 0) << ch;
  }
  EXPECT_EQ(gsAc3[kMusicChannel].startFlags, music.startFlags);
  EXPECT_EQ(gsAc3[kMusicChannel].base.left, music.base.left);
  EXPECT_EQ(gsAc3[kMusicChannel].state, stcVolume::kMusicPrepared);
  EXPECT_EQ(SndBgm_isReady(), 1) << "the music channel itself is prepared";
}

TEST_F(SoundFrontEnd, NoBankToLoadCountsAsLoaded) {
  clsSound& sound = *clsSound::mGetInstance();
  // The read flag is still 0 here, and even then the call must answer 1, or a caller waiting for
  // the bank would wait on.
  EXPECT_EQ(sound.mLoadResidentSe(clsSound::kAddedVoiceBank, 1, 0), 1) << "before sound is ready";
  SetSoundReadFlag(1);
  EXPECT_EQ(sound.mLoadResidentSe(clsSound::kEffectBank, 1, 0), 1);
  EXPECT_EQ(sound.mLoadResidentSe(clsSound::kAddedVoiceBank, 1, 0), 1);
  // Numbers outside the banks give 0, which keeps them apart from a bank with nothing to load.
  EXPECT_EQ(sound.mLoadResidentSe(-1, 1, 0), 0);
  EXPECT_EQ(sound.mLoadResidentSe(3, 1, 0), 0);
}

TEST_F(SoundFrontEnd, TheSoundLanguageChoosesTheTableAndSkipsTheEnglishOnlyMessages) {
  SetSoundReadFlag(1);
  // A reference into the campaign state, so each assignment changes the language at once; the old
  // value is put back at the end.
  auto& mode = host::campaign().voiceMode;
  const auto kept = mode;
  for (const int language : {0, 1, 2}) {
    mode = static_cast<std::uint8_t>(language);
    EXPECT_EQ(SetSoundTable(), language);
  }
  // No message table is loaded here, so any message that is looked up is not found.
  const struct {
    int language, id, ready;
  } kCases[] = {{1, 32000, 1}, {1, 32999, 1}, {1, 31999, 0}, {1, 33000, 0}, {0, 32000, 0}};
  // In language 1 the ids 32000 to 32999 are ready without a lookup. Ids 31999 and 33000 test both
  // edges, and language 0 shows that the range is skipped for that language alone.
  for (const auto& [language, id, ready] : kCases) {
    mode = static_cast<std::uint8_t>(language);
    EXPECT_EQ(SndMsg_Ready(0, id), ready) << language << " " << id;
  }
  mode = kept;
}

}  // namespace
