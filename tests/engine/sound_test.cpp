/*
 * Plays encoded tones and MML text through the sound manager into a recording and measures the
 * length, pitch and loudness of the result. Players advance only when run() is called, so the
 * tests drive frames themselves, with real pauses where audio must be heard and none where only
 * frames count. The recording is read after the manager has been shut down. The MML tests at the
 * end need no manager: they run the parser and mixer directly and compare sample counts and
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/sound/sound_manager.h"
#include "platform/clock.h"
#include "platform/file/file_manager.h"
#include "support/devices/audio.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using test::kAudioRate;

class Sound : public testing::Test {
 protected:
  Sound() {
    // Recording has to be set up before the manager is created, so that its output goes there from
    // the start.
    test::recordAudio();
    CSndMgr::create();
  }
  ~Sound() override { CSndMgr::release(); }

  intrusive_ptr<CSndRes> open(const Bytes& bytes) {
    const auto file = files_.openMem(bytes.data(), bytes.size());
    file->size_ = bytes.size();
    return g_pSndMgr->open(file, false);
  }

  intrusive_ptr<CSndPlay> play(const Bytes& bytes, int volume = 255, int loopCount = 0,
                               int frequency = 0) {
    // A frequency of 0 leaves the pitch as it is; half of kAudioRate plays at half speed.
    return g_pSndMgr->play(open(bytes), volume, loopCount, 0, 0, frequency, 0);
  }

  static void runFrames(int count, int millisecondsEach = 16) {
    for (int i = 0; i < count; ++i) {
      g_pSndMgr->run();
      Sleep(millisecondsEach);
    }
  }

  static void playToEnd(const intrusive_ptr<CSndPlay>& player) {
    // The limit of 2000 frames, about 32 seconds, keeps a player that never ends from hanging the
    // test.
    for (int frame = 0; frame < 2000 && player->isBusy(); ++frame) runFrames(1);
    EXPECT_FALSE(player->isBusy());
  }

  static std::vector<float> heard() {
    // Shutting down first completes the recording. Nothing can be played after this, so a test
    // calls it last, once.
    g_pSndMgr->term();
    return test::recordedAudio();
  }

  CFileMgrMlt files_;
  const Bytes beep_ = test::encodeOgg(test::tone(1000, 0.25f));
};

TEST_F(Sound, PitchAndVolumeFollowTheRequest) {
  playToEnd(play(beep_));
  playToEnd(play(beep_, 51, 0, kAudioRate / 2));
  const std::vector<float> mix = heard();
  // At half speed the second tone lasts 0.5 s, which makes 0.75 s with the first. The check also
  // keeps the spans below within the recording.
  ASSERT_GT(mix.size(), kAudioRate * 0.74);

  const auto plain = std::span(mix).subspan(2000, 8000);
  const auto slowAndSoft = std::span(mix).subspan(mix.size() - 20000, 16000);
  EXPECT_NEAR(test::frequencyOf(plain), 1000, 10);
  EXPECT_NEAR(test::frequencyOf(slowAndSoft), 500, 10);
  // A volume of 51 out of 255 is 0.2 of the full loudness.
  EXPECT_NEAR(test::peakOf(slowAndSoft) / test::peakOf(plain), 0.2, 0.02);
}

TEST_F(Sound, LoopsWithoutAGapAndFadesOut) {
  const auto music = play(beep_, 255, CSndPlay::kEndless);
  runFrames(70);
  // The fade to 0 takes 30 frames; the 40 that follow let it finish.
  music->setVolume(0, 30);
  runFrames(40);
  const std::vector<float> mix = heard();
  ASSERT_GT(mix.size(), kAudioRate);

  const float full = test::peakOf(std::span(mix).subspan(2000, 2000));
  for (int start = 2000; start < kAudioRate * 0.9; start += 50) {
    // A window of 50 samples holds at least one whole cycle of the 1000 Hz tone, so a low peak
    // means a gap. The tone is only 0.25 s long, so several loop seams lie in this range.
    ASSERT_GT(test::peakOf(std::span(mix).subspan(start, 50)), full * 0.7) << start;
  }
  EXPECT_LT(test::peakOf(std::span(mix).last(500)), full * 0.4);
}

TEST_F(Sound, ALoopRepeatsOnlyWhatLiesBetweenItsPoints) {
  constexpr int kFifth = kAudioRate / 5;
  std::vector<float> song;
  for (const float hertz : {500, 1000, 3000}) {
    std::ranges::copy(test::tone(hertz, 0.2f), std::back_inserter(song));
  }
  const Bytes file = test::encodeOgg(song);
  // The loop points are given in samples. The 500 Hz part is heard once as the lead-in, the 1000
  // Hz part repeats, and the 3000 Hz part is never reached.
  g_pSndMgr->play(open(file), 255, CSndPlay::kEndless, kFifth, 2 * kFifth, 0, 0);
  runFrames(90);
  const std::vector<float> mix = heard();
  ASSERT_GT(mix.size(), 4 * kFifth);
  EXPECT_NEAR(test::frequencyOf(std::span(mix).first(kFifth)), 500, 15);
  // Each seam is cross-faded with a few cycles of what follows the loop end.
  EXPECT_NEAR(test::frequencyOf(std::span(mix).subspan(kFifth, 3 * kFifth)), 1000, 20);
}

TEST_F(Sound, EachLinkOfAChainedStreamPlaysAtItsOwnRate) {
  constexpr int kQuarterRate = kAudioRate / 4;
  Bytes chained = test::encodeOgg(test::tone(1000, 0.25f), kAudioRate, 1);
  std::ranges::copy(test::encodeOgg(test::tone(2000, 0.25f, kQuarterRate), kQuarterRate, 2),
                    std::back_inserter(chained));
  playToEnd(play(chained));
  const std::vector<float> mix = heard();
  ASSERT_GT(mix.size(), kAudioRate * 0.3);
  // Both links last 0.25 s, together half of kAudioRate. At the rate of the first link the second
  // would last only a quarter as long and sound at 8000 Hz.
  EXPECT_NEAR(mix.size(), kAudioRate / 2, kAudioRate / 50);
  EXPECT_NEAR(test::frequencyOf(std::span(mix).subspan(1000, 8000)), 1000, 10);
  EXPECT_NEAR(test::frequencyOf(std::span(mix).last(5000)), 2000, 20);
}

TEST_F(Sound, AFadeIsLinearAndStopsThePlayerBelowZero) {
  const auto music = play(beep_, 200, CSndPlay::kEndless);
  music->setVolume(100, 60);
  runFrames(30, 0);
  // Halfway through the 60 frames the volume is 200 - 100 * 30 / 60 = 150. Fades count frames and
  // not time, so no pause is needed.
  EXPECT_EQ(music->volume(), 150);

  music->setVolume(-1, 10);
  // From 150 to -1 in 10 frames, the volume is still about 14 after the ninth and falls below zero
  // only with the tenth.
  runFrames(9, 0);
  EXPECT_TRUE(music->isBusy());
  runFrames(1, 0);
  EXPECT_FALSE(music->isBusy());
}

TEST_F(Sound, ADamagedStreamEndsOnlyItself) {
  const auto music = play(beep_, 255, CSndPlay::kEndless);
  for (const std::size_t size : {std::size_t{3}, std::size_t{40}, beep_.size() / 2}) {
    // Each piece is asked to loop for ever, yet must end by itself. The shortened copy is a
    // temporary that lives until playToEnd returns.
    playToEnd(play(Bytes(beep_.begin(), beep_.begin() + size), 255, CSndPlay::kEndless));
  }
  EXPECT_TRUE(music->isBusy());
}

TEST_F(Sound, StoppedPlayersReturnToThePoolHoweverSoonTheyAreStopped) {
  for (int round = 0; round < 5; ++round) {
    std::vector<intrusive_ptr<CSndPlay>> players;
    while (const auto player = play(beep_, 10, CSndPlay::kEndless)) players.push_back(player);
    // play() returns null once all players are taken. If one failed to come back, the next round
    // would count fewer.
    ASSERT_EQ(players.size(), CSndMgr::kPlayers);
    for (const auto& player : players) player->stop();
    // The references have to go as well as the sound before a player can be used again.
    players.clear();
    runFrames(1, 0);
    files_.run(false);
  }
  EXPECT_TRUE(play(beep_, 10, CSndPlay::kEndless)) << "and shutting down ends this one";
}

TEST_F(Sound, TheSynthesizerPlaysItsText) {
  playToEnd(g_pSndMgr->play(g_pSndMgr->openMmlStr("t120a4"), 255, 0, 0, 0, 0, 0));
  const std::vector<float> mix = heard();
  // A quarter note at 120 beats a minute lasts half a second.
  EXPECT_NEAR(mix.size(), kAudioRate / 2, 400);
  EXPECT_NEAR(test::frequencyOf(mix), 440, 8);
}

TEST(Mml, NotesHaveTheirPitchAndLength) {
  // Lengths are in samples at 44100 a second. A dotted eighth at 120 is 11025 * 1.5, cut to 16537;
  // tied notes add up, 44100 + 22050 = 66150; three tied whole rests at tempo 40 are 3 * 6 s =
  // 793800.
  const struct {
    const char* text;
    float hertz;
    int samples;
  } cases[] = {{"A", 440, 22050},
               {"L8>A.", 880, 16537},
               {"O3B-2&B-4", 233.08, 66150},
               {"N60", 523.25, 22050},
               {"T40L1R&R&R", 0, 793800}};
  for (const auto& [text, hertz, samples] : cases) {
    mml::Channel channel;
    mml::Song(text).runCommands(channel, false);
    EXPECT_NEAR(channel.frequency, hertz, 0.01) << text;
    EXPECT_EQ(channel.length, samples) << text;
  }
}

/// Every sample that the song mixes, `repeats` being the number of times it starts over.
std::vector<std::int16_t> mixAll(const char* text, int repeats) {
  mml::Song song(text);
  std::vector<std::int16_t> samples;
  std::array<std::int16_t, mml::kBlockSamples> block;
  // The limit of 1000 blocks ends songs that repeat for ever; reaching it is how the tests
  // recognise them.
  for (int blocks = 0; blocks < 1000 && song.mix(block, repeats); ++blocks) {
    samples.insert(samples.end(), block.begin(), block.end());
  }
  return samples;
}

TEST(Mml, MixesTheChannelsInStepAndRepeatsWhole) {
  constexpr int kLoud = 15 * 8191 / 15;
  // Six channels at full volume sum beyond 16 bits.
  EXPECT_EQ(mixAll("A,A,A,A,A,A", 0).front(), 32767);

  // The short channel is padded, so that the long one sounds alone after it, and both end in the
  // block that holds the long one's last sample.
  const std::vector<std::int16_t> both = mixAll("L16A,L4A", 0);
  EXPECT_EQ(both.size(), 11u * mml::kBlockSamples);
  EXPECT_EQ(both[0], 2 * kLoud);
  // A lone channel swings between plus and minus kLoud, and squaring removes the sign.
  EXPECT_EQ(both[15000] * both[15000], kLoud * kLoud);
  // The quarter note ends at sample 22050; the rest of its last block is silence.
  EXPECT_EQ(both[22100], 0);

  // A sixteenth is 5512 samples; played twice, three times, or once more than asked.
  EXPECT_EQ(mixAll("L16A", 0).size(), 3u * mml::kBlockSamples);
  // Each pass starts on a new block: 5512 samples take three blocks, so two passes take six and
  // not the five or so that the samples alone would fill.
  EXPECT_EQ(mixAll("L16A", 1).size(), 6u * mml::kBlockSamples);
  EXPECT_EQ(mixAll("L16A", 2).size(), 9u * mml::kBlockSamples);
  EXPECT_EQ(mixAll("L16A", -1).size(), 1000u * mml::kBlockSamples) << "for ever";
  EXPECT_EQ(mixAll("L16A,", -1).size(), 1000u * mml::kBlockSamples) << "with an empty channel";
  EXPECT_TRUE(mixAll("", -1).empty()) << "nothing to repeat";
}

TEST(Mml, RefusesValuesOutOfRange) {
  EXPECT_EQ(CSndPlay::checkMml("T120L8CDEFGAB>C,@3V9R2."), 0);
  // Most of these go just past a limit. "O7>C" gets there by a step up from an octave that is
  // allowed, "TC" lacks its number and "X" is no command.
  for (const char* text : {"O8C", "V16C", "TC", "@5", "N96", "O7>C", "C0", "X"}) {
    EXPECT_LT(CSndPlay::checkMml(text), 0) << text;
  }
}

}  // namespace
