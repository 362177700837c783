#include "shell/data/sound_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "library/pack/pack_files.h"
#include "support/data/byte_builder.h"
#include "support/system/log_capture.h"

namespace {

using namespace std::string_literals;

/// An archive of one member (named in capitals), which is no sound.
std::string archiveHolding(const std::string& member) {
  return test::archiveHolding(member, "not really a sound");
}

// The English archives are missing: each counts as read, and its sounds stay silent.
TEST(SoundArchives, AreReadOneAfterAnotherAndTheMissingOnesAreSkipped) {
  const test::PackFiles files;
  files.write("bgm.dat", archiveHolding("MUSIC.OGG"));
  files.write("msg_jp.dat", archiveHolding("MESSAGE.OGG"));
  files.write("se.dat", archiveHolding("EFFECT.WAV"));
  files.write("voice_jp.dat", archiveHolding("VOICE.OGG"));

  CSoundFileMgr sounds;
  int unfinished = 0;
  const std::string log = test::loggedBy([&] {
    sounds.load();
    // One frame each: the file manager's pump, then the check.
    for (; unfinished < 10000 && !sounds.isLoadEnd(); ++unfinished) {
      g_pFileMgr->run(false);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  ASSERT_LT(unfinished, 10000) << "the archives are never read";
  EXPECT_NE(log.find("msg_en.dat"), std::string::npos) << log;
  EXPECT_NE(log.find("voice_en.dat"), std::string::npos) << log;

  ASSERT_NE(sounds.get(kSoundCommon), nullptr);
  EXPECT_TRUE(sounds.get(kSoundCommon)->exist("music.ogg"));
  EXPECT_EQ(sounds.get(kSoundEnglish), nullptr);
  ASSERT_NE(sounds.get(kSoundJapanese), nullptr);
  EXPECT_TRUE(sounds.get(kSoundJapanese)->exist("message.ogg"));
  ASSERT_NE(sounds.getResident(kSoundCommon), nullptr);
  EXPECT_TRUE(sounds.getResident(kSoundCommon)->exist("effect.wav"));
  EXPECT_EQ(sounds.getResident(kSoundEnglish), nullptr);
  ASSERT_NE(sounds.getResident(kSoundJapanese), nullptr);
  EXPECT_TRUE(sounds.getResident(kSoundJapanese)->exist("voice.ogg"));

  // Once all are in, loading again opens nothing.
  const CFileArcBase* music = sounds.get(kSoundCommon).get();
  const CFileArcBase* voices = sounds.getResident(kSoundJapanese).get();
  sounds.load();
  EXPECT_TRUE(sounds.isLoadEnd());
  EXPECT_EQ(sounds.get(kSoundCommon).get(), music);
  EXPECT_EQ(sounds.getResident(kSoundJapanese).get(), voices);
}

// Each of the six stages takes a frame of its own, also when its archive is missing, and the
// answer is true only in the frame after the last.
TEST(SoundArchives, TakeAFrameEachEvenWhenAllAreMissing) {
  const test::PackFiles files;
  CSoundFileMgr sounds;
  std::string answers;
  test::loggedBy([&] {
    sounds.load();
    for (int frame = 0; frame < 8; ++frame) answers += sounds.isLoadEnd() ? 'T' : 'F';
  });
  EXPECT_EQ(answers, "FFFFFFTT");
  for (int type = kSoundCommon; type < kSoundFileTypes; ++type) {
    EXPECT_EQ(sounds.get(SOUND_FILE_TYPE(type)), nullptr);
    EXPECT_EQ(sounds.getResident(SOUND_FILE_TYPE(type)), nullptr);
  }
}

}  // namespace
