// The game's sound calls, over the real sound tables.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/sound/sound_resource.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/town/camp/options.h"
#include "game/town/title.h"
#include "library/sound/front_end.h"
#include "library/sound/sound_object.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/data/databases.h"
#include "shell/data/sound_files.h"
#include "shell/game_config.h"
#include "support/devices/audio.h"
#include "support/play/play_steps.h"

namespace {

using PlaySoundCalls = test::Play;

TEST_F(PlaySoundCalls, TheBuiltTitleThemeAndAnEffectAreHeard) {
  // Sleeps 16 ms for each frame so that the game runs at about real speed while the sound is
  // mixed; 120 frames take about two seconds.
  const auto listen = [this](int frames) {
    for (int i = 0; i < frames; ++i) {
      wait();
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  };
  test::recordAudio();
  test::reachTitleMenu(*this);
  listen(120);
  // The theme is stopped and given 60 frames to die away, so that the end of the recording holds
  // the effect alone.
  SndBgm_Stop();
  listen(60);
  SndSe_Play(se::kTally, 100, 0);
  listen(60);
  quit();

  const std::vector<float> mix = test::recordedAudio();
  // Counts the samples that are clearly above silence and asks for more than kAudioRate of them,
  // so a click or a short burst is not enough.
  EXPECT_GT(std::ranges::count_if(mix, [](float sample) { return std::abs(sample) > 0.002f; }),
            test::kAudioRate);
  // The effect's recipe is a short sine of 1760 Hz.
  ASSERT_GT(mix.size(), 1000u);
  // Measures 750 samples and leaves out the last 250 of the recording. Results from 1640 to 1880
  // Hz pass. The size check above is needed because last(1000) requires that many samples.
  EXPECT_NEAR(test::frequencyOf(std::span(mix).last(1000).first(750)), 1760, 120);
}

TEST_F(PlaySoundCalls, MusicRestartsExceptOnAFloorOrAfterAnEarlyStart) {
  test::reachTitleMenu(*this);
  const stcVolume& channel = gsAc3[kMusicChannel];
  const int rowVolume = databases().music.find(bgm::kAssembly)->volume;

  // An id without a track is refused with 0.
  EXPECT_EQ(SndBgm_Ready(9999, 0), 0);
  EXPECT_EQ(SndBgm_Ready(bgm::kAssemblyAlias, 0), 1);
  EXPECT_EQ(SndBgm_isReady(), 1);
  EXPECT_EQ(gpcSound->mPlayBgm(bgm::kAssembly, 100, -1), 1);
  // The division is in whole numbers: a row volume of 100 gives 1270000 / 32768, which is 38.
  EXPECT_EQ(channel.base.left, rowVolume * 100 * 127 / 32768);
  // Asking again for the track that is already playing starts it over, hence 1 and not 0.
  EXPECT_EQ(gpcSound->mPlayBgm(bgm::kAssembly, 100, -1), 1);

  // With this flag on, SndBgm_Ready() itself starts the music, at 90 instead of 100. The play call
  // that follows then returns 0 and clears the flag, so the exception holds for one start only.
  f_on(flag::kMusicStartsAtOnce);
  SndBgm_Ready(bgm::kAssembly, 0);
  EXPECT_EQ(channel.base.left, rowVolume * 90 * 127 / 32768);
  EXPECT_EQ(gpcSound->mPlayBgm(bgm::kAssembly, 100, -1), 0);
  EXPECT_FALSE(f_get(flag::kMusicStartsAtOnce));

  // On this kind of map the track already playing is left to run on, while a different one still
  // starts.
  comd.mapKind = kMapItemWorld;
  EXPECT_EQ(gpcSound->mPlayBgm(bgm::kAssembly, 100, -1), 0);
  EXPECT_EQ(gpcSound->mPlayBgm(bgm::kPirates, 100, -1), 1);
}

TEST_F(PlaySoundCalls, MessagesTakeTurnsOnTwoChannelsAndALanguageSwitchEnds) {
  test::reachTitleMenu(*this);
  ASSERT_FALSE(databases().englishMessages.rows().empty());
  const auto& message = databases().englishMessages.rows().front();

  EXPECT_EQ(SndMsg_Ready(0, message.id), 1);
  EXPECT_EQ(SndMsg_isReady(0), 0);
  EXPECT_EQ(SndMsg_Play(0, message.id, 100), 1);
  EXPECT_EQ(gsAc3[0].base.left, message.volume * 60 * 191 / 32768);
  EXPECT_FALSE(gsAc3[0].startFlags & stcVolume::kStopped);
  // A message on one channel silences the other, so two voices do not talk over each other.
  EXPECT_EQ(SndMsg_Play(1, message.id, 100), 1);
  EXPECT_TRUE(gsAc3[0].startFlags & stcVolume::kStopped);

  const int musicVolume = gsAc3[kMusicChannel].base.left;
  // Channels outside 0 and 1 are refused. SndMsg_SetVol() has no result to check, so the music's
  // volume is compared instead: a bad index must not reach that entry of gsAc3.
  for (const int channel : {-1, 2, 255}) {
    EXPECT_EQ(SndMsg_Ready(channel, message.id), 0) << channel;
    EXPECT_EQ(SndMsg_Play(channel, message.id, 100), 0) << channel;
    SndMsg_SetVol(channel, 0, 0);
  }
  EXPECT_EQ(gsAc3[kMusicChannel].base.left, musicVolume);

  Snd_SetLanguage(1, 1);
  wait();
  // Reads 1 a frame after the switch is asked for, and 0 once Snd_LoadLanguage_Wait() has
  // returned, which also leaves the request flag at 0.
  EXPECT_EQ(Snd_isIdle_Language(), 1);
  Snd_LoadLanguage_Wait();
  EXPECT_EQ(Snd_isIdle_Language(), 0);
  EXPECT_EQ(Snd_SetLanguageFlag, 0);
}

/// The bytes of an archive's member, or none.
template <typename Archive>
std::span<const std::uint8_t> memberOf(const intrusive_ptr<Archive>& archive, const char* name) {
  // The span only points into the archive, so it must not outlive it. No archive and no such
  // member both give an empty span, which the callers can test for.
  if (!archive || !archive->exist(name)) return {};
  return {static_cast<const std::uint8_t*>(archive->get(name)), archive->size(name)};
}

TEST_F(PlaySoundCalls, TheOptionsSwitchBringsTheJapaneseVoicesAndMessages) {
  test::reachTitleMenu(*this);
  ASSERT_EQ(CGameConfig::s_singleton->getVoiceLanguage(), 0);
  test::chooseTitleRow(*this, title_row::kOptions);
  // The row's number serves as the count of presses, which works because the cursor starts on row
  // 0.
  press(pad::kDown, option_row::kVoiceLanguage);
  press(pad::kRight);
  wait(10);
  press(pad::kCancel);
  ASSERT_EQ(CGameConfig::s_singleton->getVoiceLanguage(), 1);
  EXPECT_EQ(Snd_GetLanguage(), 1);

  const CSoundFileMgr& sounds = *CSoundFileMgr::s_singleton;
  const auto& messages = databases().japaneseMessages;
  ASSERT_FALSE(messages.rows().empty());
  for (const auto& message : messages.rows()) {
    const char* name = messages.textAt(message.nameOffset);
    const auto japanese = memberOf(sounds.get(kSoundJapanese), name);
    const auto english = memberOf(sounds.get(kSoundEnglish), name);
    ASSERT_FALSE(japanese.empty()) << name;
    EXPECT_FALSE(std::ranges::equal(japanese, english)) << name;
    // The message channel takes the Japanese recording.
    ASSERT_EQ(SndMsg_Ready(0, message.id), 1) << name;
    ASSERT_NE(gsAc3[0].resource, nullptr) << name;
    // The size of the file held by the channel is matched with the Japanese member, to show which
    // recording was really taken.
    EXPECT_EQ(gsAc3[0].resource->file()->size_, japanese.size()) << name;
  }

  const auto& voices = databases().voices;
  ASSERT_FALSE(voices.rows().empty());
  int differing = 0;
  for (const auto& voice : voices.rows()) {
    const char* name = voices.textAt(voice.nameOffset);
    const auto japanese = memberOf(sounds.getResident(kSoundJapanese), name);
    ASSERT_FALSE(japanese.empty()) << name;
    // Counted instead of expected row by row, so a failure tells how many of the voices differ
    // between the languages. A voice with no English member counts as differing.
    differing += !std::ranges::equal(japanese, memberOf(sounds.getResident(kSoundEnglish), name));
  }
  EXPECT_EQ(differing, std::ssize(voices.rows()));
}

}  // namespace
