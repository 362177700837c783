/*
 * Plays small generated movies through CMovie and checks the colours on screen, the number of
 * steps to the end, the recorded sound, and what happens when the file is absent or cut short.
 * SetUp points the file manager at a temporary folder before creating it; open() then writes a
 * movie there, readies it and starts it. The tests drive playback with progress(), mostly through
 * framesToTheEnd(), whose count stands for the playing time.
 */
#include <fstream>

#include "datagen/movies/movie_writer.h"
#include "engine/graphics/primitives.h"
#include "engine/movie/movie.h"
#include "engine/sound/sound_manager.h"
#include "library/sound/front_end.h"
#include "platform/clock.h"
#include "platform/file/file_manager.h"
#include "support/devices/audio.h"
#include "support/devices/gl_fixture.h"
#include "support/system/folders.h"

namespace {

using datagen::Chroma;

/// Half a second at ten pictures a second: orange over blue, and green in the last picture.
datagen::Bytes sampleMovie(Chroma chroma, const datagen::Sound& sound = {}) {
  const auto frame = [](int number) {
    datagen::Image picture(32, 32, {20, 40, 220, 255});
    const auto top =
        number == 4 ? datagen::Rgba{30, 200, 60, 255} : datagen::Rgba{240, 140, 20, 255};
    picture.paste(datagen::Image(32, 16, top), 0, 0);
    return picture;
  };
  return datagen::writeMovie({32, 32, 10, 5, frame, chroma}, sound);
}

class Movies : public test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    CFileMgrMlt::s_environment = {folder_.path(), false};
    files_ = std::make_unique<CFileMgrMlt>();
  }

  void TearDown() override {
    // The movie goes first, while the file manager and the GL fixture still exist. Some tests have
    // killed it already, so kill() has to bear a second call.
    movie_.kill();
    files_.reset();
    CFileMgrMlt::s_environment = {};
    GlFixture::TearDown();
  }

  bool open(ByteSpan file) {
    // The stream is a temporary, closed at the end of this statement, so the whole file is written
    // before ready() opens it. A later call overwrites the earlier movie.
    std::ofstream(folder_.path() / "a.ogm") << std::string(file.begin(), file.end());
    const bool ready = movie_.ready("a.ogm");
    movie_.play();
    return ready;
  }

  int framesToTheEnd(int millisecondsEach = 0) {
    int frames = 0;
    // The cap of 200 turns a movie that never ends into a wrong count instead of a hang.
    for (; frames < 200 && !movie_.isExit(); ++frames) {
      movie_.progress();
      Sleep(millisecondsEach);
    }
    return frames;
  }

  test::Screenshot shown() {
    return drawFrame([&] {
      CGraDraw::drawTex(movie_.getTexture(), 0, 0, 10, 128, 128, 0xFFFFFFFF, CGraDraw::ABM_ALPHA);
    });
  }

  test::TempDir folder_;
  std::unique_ptr<CFileMgrMlt> files_;
  CMovie movie_;
};

TEST_F(Movies, ShowTheirColoursOnTimeUpToTheLastPictureInEverySampling) {
  for (const Chroma chroma : {Chroma::k420, Chroma::k422, Chroma::k444}) {
    ASSERT_TRUE(open(sampleMovie(chroma)));
    // These 7 steps and the 24 counted below make 31, the same total as in the sound test.
    for (int frame = 0; frame < 7; ++frame) movie_.progress();
    EXPECT_TRUE(test::isNear(shown().at(64, 24), 0xF08C14, 8));
    EXPECT_TRUE(test::isNear(shown().at(64, 104), 0x1428DC, 8));
    EXPECT_EQ(framesToTheEnd(), 24);
    EXPECT_TRUE(test::isNear(shown().at(64, 24), 0x1EC83C, 8));
  }
}

TEST_F(Movies, PlayMonoSoundForAsLongAsTheirPictures) {
  test::recordAudio();
  CSndMgr::create();
  BGM_VOL = 255;
  // At the builder's sample rate this is half a second of 800 Hz.
  const double slower = static_cast<double>(datagen::kSampleRate) / test::kAudioRate;
  // The movie plays these samples at another rate than tone() makes them for. Were the ratio 2, a
  // 400 Hz tone of one second would be heard as 800 Hz for half a second.
  ASSERT_TRUE(open(sampleMovie(Chroma::k420, {1, test::tone(800 / slower, 0.5 * slower)})));
  EXPECT_EQ(framesToTheEnd(20), 31);
  Sleep(300);
  movie_.kill();
  CSndMgr::release();

  const std::vector<float> heard = test::recordedAudio();
  ASSERT_GT(heard.size(), test::kAudioRate * 0.45);
  EXPECT_NEAR(test::frequencyOf(std::span(heard).first(4000)), 800, 20);
  // Frequency times seconds heard: 800 Hz for half a second gives 400 cycles.
  const float cycles = test::frequencyOf(heard) * heard.size() / test::kAudioRate;
  EXPECT_NEAR(cycles, 400, 20) << "a lost or repeated block would put the sound out of step";
}

TEST_F(Movies, EndCleanlyWhenMissingOrDamaged) {
  EXPECT_FALSE(movie_.ready("none.ogm"));
  EXPECT_FALSE(movie_.isActive());
  movie_.kill();

  const datagen::Bytes whole = sampleMovie(Chroma::k420);
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{90}, whole.size() / 2, whole.size() - 40}) {
    // The result of open() is ignored, since a cut file may or may not get ready; it only has to
    // end before the 31 steps of a whole movie.
    open(ByteSpan(whole).first(size));
    EXPECT_LT(framesToTheEnd(), 31) << size;
  }
}

}  // namespace
