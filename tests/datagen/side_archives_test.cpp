// Readers of archives that the starter campaign has whole or not at all, over archives made here.
#include "datagen/core/writers/containers.h"
#include "datagen/core/writers/txp.h"
#include "library/draw/packets.h"
#include "shell/draw/colors.h"
#include "shell/draw/fade.h"
#include "shell/text/legacy_font.h"
#include "support/devices/gl_fixture.h"
#include "support/devices/input_managers.h"
#include "support/system/file_system.h"
#include "ui/screens/credits.h"

namespace {

using datagen::Image;

class SideArchives : public test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    Vel2dInit(Vel2d::kDrawLevels);
  }

  void TearDown() override {
    // The credits can leave a fade running, and it must not darken the next test.
    fade_off();
    files_.stop();
    GlFixture::TearDown();
  }

  void install(const char* name, std::vector<datagen::NamedFile> members) {
    // The index names just this one archive, so installing another replaces the earlier one. That
    // is how the credits test takes StaffRoll.dat away.
    const datagen::Bytes data =
        datagen::writeDataIndex({{name, datagen::writeArchive(std::move(members))}}).joined();
    files_.write("DATA.DAT", {data.begin(), data.end()});
    files_.start(false);
  }

  test::Screenshot drawSprites(const std::function<void()>& queue) {
    return drawFrame([&] {
      Vel2dReset(Vel2d::kAllLevels);
      queue();
      Vel2dDrawLevel(Vel2d::kAllLevels);
    });
  }

  int framesOfCredits() {
    STAFF_ROLL::clsStaffRollTask credits;
    credits.initialize();
    int frames = 0;
    // Each turn does the work of one game frame: draw, step the fade, and let the file manager
    // run. The cap of 2000 ends the loop if the credits never finish.
    for (; frames < 2000 && credits.update() == 0; ++frames) {
      Vel2dReset(Vel2d::kAllLevels);
      credits.render();
      fade_job();
      g_pFileMgr->run(false);
    }
    // The queue is emptied first, so that no sprite queued by the last frame outlives the credits.
    Vel2dReset(Vel2d::kAllLevels);
    credits.finalize();
    return frames;
  }

  test::FileSystem files_;
  test::InputManagers input_;
};

TEST_F(SideArchives, TheCreditsRunOnWithoutPicturesAndEndAtOnceWithoutTheirArchive) {
  // Five zero bytes are no picture, so the archive is there but its picture cannot be used.
  install("StaffRoll.dat", {{"ed_02.txp", datagen::Bytes(5)}});
  EXPECT_NEAR(framesOfCredits(), 900, 20);
  install("Other.dat", {{"a", datagen::Bytes(5)}});
  EXPECT_NEAR(framesOfCredits(), 30, 5);
}

TEST_F(SideArchives, TheBitmapFontFindsACharactersPageAndCell) {
  // A page holds 32 x 8 cells, so glyph 290 is the third of the second page's second row.
  Image page(512, 128, {255, 0, 0, 255});
  // The rest of the page is red, so a wrong cell would show up as the wrong colour. Glyph 290 is
  // 256 + 32 + 2: page 1, row 1, column 2, hence texel (32, 16).
  page.paste(Image(16, 16, {0, 255, 0, 255}), 32, 16);
  // There are 96 entries of two bytes, low byte first. A has entry 33 + 1 = 34, at byte 68, and
  // holds 34 and 1. B's entry stays 0, which points to page 0.
  datagen::Bytes glyphNumbers(2 * 96);
  const int entry = 2 * ('A' - ' ' + 1);
  glyphNumbers[entry] = 290 % 256;
  glyphNumbers[entry + 1] = 290 / 256;
  install("font.dat", {{"fontB.fnt", glyphNumbers},
                       {"fontB.ftd", datagen::Bytes(4)},
                       {"FontB0001.txp", datagen::writeTxp(page)}});

  OLD_FONT::clsFont_old font;
  font.load("font.dat");
  font.loadData();
  font.addTexture(1);
  font.setCodeSize(kLanguageEnglish, 16, 16);
  font.close();
  // The font is already closed here, so it has to draw from what it loaded before.
  const test::Screenshot picture = drawSprites([&] {
    font.draw('A', 10, 10, 100, COL_W, 32, 32, 8);
    font.draw('B', 60, 10, 100, COL_W, 32, 32, 8);  // Its page is not loaded.
  });
  EXPECT_TRUE(test::isNear(picture.at(10, 10), 0x00FF00));
  EXPECT_TRUE(test::isNear(picture.at(41, 41), 0x00FF00));
  // One glyph of 32 units a side covers 64 by 64 pixels of the screenshot, so this total also
  // shows that B drew nothing.
  EXPECT_EQ(picture.litPixels(), 64 * 64);
}

}  // namespace
