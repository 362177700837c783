// The built interface art, drawn through the game's own drawers in both skins.
#include <optional>
#include <utility>

#include "library/anim/anim.h"
#include "library/anim/bank.h"
#include "library/anim/play_manager_3d.h"
#include "library/anim/texture_cache.h"
#include "library/draw/packet_builders.h"
#include "library/draw/sprites.h"
#include "library/pack/read_queue.h"
#include "platform/file/file_manager.h"
#include "platform/input/key_config.h"
#include "records/ids/animations.h"
#include "shell/data/boot_data.h"
#include "shell/data/databases.h"
#include "shell/data/texture_image.h"
#include "shell/data/ui_textures.h"
#include "shell/draw/background.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/text/draw_text.h"
#include "shell/text/font.h"
#include "support/data/built_data.h"
#include "support/devices/gl_fixture.h"
#include "support/system/folders.h"

namespace {

/// As much of the shell as the drawers need, over the built data.
class Skins : public test::GlFixture {
 protected:
  // The built files are opened first, since the sprite table, the fonts and the textures are read
  // from them. The drawers find their managers through the singletons, so these have to be set
  // before anything is drawn.
  void SetUp() override {
    GlFixture::SetUp();
    // A failed assertion ends SetUp and skips the test's body, but TearDown still runs. The
    // optionals may then be empty, which reset allows.
    ASSERT_TRUE(test::openBuiltData(files_));
    VelFile_Init();
    Vel2dInit(Vel2d::kDrawLevels);
    VelAnmInit();
    CGameConfig::s_singleton = &config_;
    CKeyConfig::s_singleton = &keys_;
    keys_.setDefault();
    clsDatabaseManager::s_singleton = &tables_;
    ASSERT_TRUE(tables_.sprites.SetDataFile(test::readBuiltFile(stcTextureDataBase::kFile)));
    // emplace returns a reference to the manager that it builds inside the optional, so the
    // address holds until the reset in TearDown.
    clsTextureManager::s_singleton = &atlases_.emplace();
    clsAnimeTextureManager::s_singleton = &animationTextures_.emplace();
    clsFontManager::s_singleton = &fonts_.emplace();
    fonts_->load();
    // The brightness limits in the tests count on light windows: plain window fill has to lie
    // above 200.
    set_window_pal(kLightWindows);
    spBGon = 1;

    bind("start_vm.lzs", {{"sys5.txp", &Stex5},
                          {"number.txp", &NumTex},
                          {"state2.txp", &StatTex},
                          {"item.txp", &Item},
                          {"wbg06.txp", &ShopBg}});
    bind("start.lzs", {{"waku.txp", &Waku}, {"sys1.txp", &Stex1}, {"sys2.txp", &Stex2}});
    // startMember looks in the boot data that bind has decoded, so this has to come after it.
    const auto bank = startMember("anm0000.dat");
    ASSERT_TRUE(g_AnmAdmTbl[0].mSetAnimeFile(bank.data(), bank.size(), "anm0000.dat"));
  }

  // Takes things down from the users to what they use: queued sprites and textures first, then the
  // managers, then the file system. The base class goes last, because releasing textures still
  // needs its GL context.
  void TearDown() override {
    Vel2dReset(Vel2d::kAllLevels);
    Anm::ReleaseAnimeTexture();
    ReleaseSYSTexture();
    ReleaseBgTexture();
    releaseBootData();
    fonts_.reset();
    animationTextures_.reset();
    atlases_.reset();
    clsFontManager::s_singleton = nullptr;
    clsAnimeTextureManager::s_singleton = nullptr;
    clsTextureManager::s_singleton = nullptr;
    clsDatabaseManager::s_singleton = nullptr;
    CKeyConfig::s_singleton = nullptr;
    CGameConfig::s_singleton = nullptr;
    VelFile_Exit();
    files_.reset();
    GlFixture::TearDown();
  }

  /// The picture of `draw` and the animations, once these have played on for some frames.
  test::Screenshot look(const std::function<void()>& draw, int frames = 0) {
    // With no frames given, the animations stay where the last picture left them.
    for (int i = 0; i < frames; ++i) VelAnmNextFrame();
    return drawFrame([&] {
      // The drawers only queue their sprites. The queue is emptied first, so that nothing from an
      // earlier picture shows; the animations add theirs after draw, and the last call renders all
      // levels.
      Vel2dReset(Vel2d::kAllLevels);
      draw();
      VelAnmPacketEntry();
      Vel2dDrawLevel(Vel2d::kAllLevels);
    });
  }

 private:
  void bind(const char* file, std::initializer_list<std::pair<const char*, clsTxp*>> textures) {
    ASSERT_TRUE(sDecodeStartData(test::readBuiltFile(file)));
    for (const auto& [name, texture] : textures) {
      const auto member = startMember(name);
      // The texture is handed a pointer to these bytes, so the copy is kept as long as the
      // fixture. When the outer vector grows, it moves the inner ones without moving their
      // buffers, and earlier pointers stay good.
      auto& image = images_.emplace_back(member.begin(), member.end());
      EXPECT_TRUE(texture->makeChecked(image.data(), image.size(), name));
    }
  }

  CGameConfig config_{SettingsRecord{}};
  CKeyConfig keys_;
  clsDatabaseManager tables_;
  std::optional<CFileMgrMlt> files_;
  std::optional<clsTextureManager> atlases_;
  std::optional<clsAnimeTextureManager> animationTextures_;
  std::optional<clsFontManager> fonts_;
  std::vector<std::vector<std::uint8_t>> images_;
};

// The mean of the three colour bytes: 0xFFFFFF gives 765 / 3 = 255. The highest byte is not masked
// off, so it has to be zero.
int brightness(std::uint32_t colour) {
  return static_cast<int>((colour >> 16) + (colour >> 8 & 0xFF) + (colour & 0xFF)) / 3;
}

/// The darkest and the lightest brightness in a box.
std::pair<int, int> rangeIn(const test::Screenshot& picture, int left, int top, int w, int h) {
  // Starts the wrong way round, so that the first pixel sets both ends. An empty box gives back
  // 255 and 0.
  std::pair range{255, 0};
  // Boxes are in logical units, with two pixels to each: a box at 23 that is 60 wide reads columns
  // 46 to 165.
  for (int y = 2 * top; y < 2 * (top + h); ++y) {
    for (int x = 2 * left; x < 2 * (left + w); ++x) {
      const int value = brightness(picture.pixel(x, y));
      range = {std::min(range.first, value), std::max(range.second, value)};
    }
  }
  return range;
}

// Only the panel itself differs between the skins. The text and digits go to the same places on
// both, so one set of boxes can measure either.
void drawUnitPanel() {
  if (isNewSkin()) {
    NEW_UI::draw_CharaStatus(19, 2, kWindowDepth, COL_W, 0, WinPal, kMenuLevel);
  } else {
    Vel2d::RenderPalette(&StatTex, ColorBytes(COL_W), 19, 2, kWindowDepth, 442, 85, 0, 78, 442, 85,
                         1, kMenuLevel, Vel2d::kBlendUnchanged);
  }
  draw_mj(23, 6, kTextDepth, COL_W, "Wren, apprentice keeper", kMenuLevel);
  draw_mj(300, 7, kTextDepth, COL_W, "Α Oven Gloves", kMenuLevel);
  NEW_UI::draw_WF(21, 22, kTextDepth, 53, 53, COL_W, 10, 0, kMenuLevel);
  // Adding y makes the two rows differ: 12364 and 12376.
  for (const int y : {24, 36}) printStNumM(275, y, kTextDepth, COL_W, 12340 + y, kMenuLevel);
  for (const int y : {48, 57, 66}) {
    for (const int x : {172, 277}) printStNumS(x, y, kTextDepth, COL_W, x * y, kMenuLevel);
  }
  for (const int x : {65, 155, 201, 250, 290})
    printStNumS(x, 76, kTextDepth, COL_W, 24, kMenuLevel);
  for (const int x : {335, 387, 439}) printStNumS(x, 76, kTextDepth, COL_G, -50, kMenuLevel);
}

// Puts windows, inks and digit styles into one picture, so that one frame for each skin is enough.
// The test below measures boxes at these coordinates, so a move here needs the same move there.
void drawMenus() {
  specialBG(backdrop::kShop, COL_W, 0);
  drawUnitPanel();
  draw_window(19, 92, kWindowDepth, 230, 100, kMenuLevel);
  draw_mj(27, 97, kTextDepth, MjColr, "Skills ω ξ 〃 Д Ж ㌢ π", kMenuLevel);
  draw_window_line(19, 113, kTextDepth, 230, kMenuLevel);
  draw_mj(27, 119, kTextDepth, MjCol, "Lantern Strike", kMenuLevel);
  draw_mj(27, 136, kTextDepth, MjColh, "Not yet learned", kMenuLevel);
  draw_mj(27, 153, kTextDepth, MjColb, "ΑΒΓΔΕΖΗΘΙ㌔", kMenuLevel);
  draw_box(22, 171, kTextDepth - 1, 224, 14, COL_TSh);
  drawSkinSprite(sprite::kLabelExp, classic_sprite::kLabelExp, &Stex1, 27, 173, kTextDepth, 28, 8,
                 COL_W, kMenuLevel);
  // Ten digits show each glyph from 0 to 9 once, and the number still fits in 32 bits.
  printS1(232, 122, kTextDepth, COL_TS, 1234567890, kMenuLevel);
  print2(232, 139, kTextDepth, COL_W, -1234567890, kMenuLevel);
  NEW_UI::draw_Cursor(6, 120, kTextDepth, kMenuLevel);
  draw_window_q(249, 92, kWindowDepth, 16, 100, COL_W, kMenuLevel);
  drawSkinSprite(sprite::kScrollThumb, classic_sprite::kScrollThumb, &Stex1, 251, 94, kTextDepth,
                 12, 40, COL_W, kMenuLevel);
  draw_window_c(290, 92, kWindowDepth, 170, 30, COL_W, kMenuLevel);
  draw_fbox(290, 128, kWindowDepth, 170, 100, COL_BL);
  print3(440, 128, kTextDepth, COL_W, 1234567890, kMenuLevel);
  print4(430, 158, kTextDepth, COL_W, 45678, 140, kMenuLevel);
  print6(430, 186, kTextDepth, COL_W, 90210, 100, kMenuLevel);
  NEW_UI::draw_Help(-1, kWindowDepth, MjCol, "○ Choose  × Back  △ Sort  □ Next page  ъэ Turn  σ б",
                    0);
}

TEST_F(Skins, InksStandOutFromTheirWindows) {
  const struct {
    const char* what;
    int x, y, w, h;
  } boxes[] = {{"a name on a panel", 23, 8, 60, 10}, {"small digits on a panel", 156, 49, 24, 6},
               {"menu text", 27, 120, 60, 12},       {"small digits in a window", 200, 122, 40, 8},
               {"outlined digits", 200, 139, 40, 8}, {"a key", 28, 243, 12, 12},
               {"geo digits", 390, 190, 60, 30}};
  for (const bool newSkin : {true, false}) {
    gameConfig().setNewUI(newSkin);
    const test::Screenshot picture = look(drawMenus);
    picture.save(newSkin ? "menus_new" : "menus_classic");
    for (const auto& [what, x, y, w, h] : boxes) {
      // A box holds both ink and the ground behind it. Ink that is missing or close to the
      // ground's colour leaves the range too narrow.
      const auto [darkest, lightest] = rangeIn(picture, x, y, w, h);
      EXPECT_GT(lightest - darkest, 140) << what << (newSkin ? ", new" : ", classic");
    }
    // The pieces of a window meet without a seam.
    const auto [darkest, lightest] = rangeIn(picture, 25, 186, 218, 1);
    // The row at y 186 lies just below the bar, which ends at 171 + 14 = 185, so it crosses
    // nothing but window fill. A seam would show as a step in brightness.
    EXPECT_LE(lightest - darkest, 4);
    EXPECT_GT(darkest, 200);
  }
}

TEST_F(Skins, WhatTheSpriteTableLacksIsNotDrawn) {
  gameConfig().setNewUI(true);
  // The sprite fills the left half of the screen and the damage digit the right, so that each can
  // be judged alone.
  const auto drawBoth = [](int sprite, long long glyph) {
    NEW_UI::draw_Texture(sprite, 0, 0, kWindowDepth, 240, 272, COL_W, kMenuLevel);
    Vel2d::clsSprite2dStandard quad;
    quad.colour = 0xFFFFFFFF;
    quad.setBox(240, 0, 480, 272, kWindowDepth);
    NEW_UI::printDamage(&quad, glyph, kMenuLevel);
  };
  const test::Screenshot absent = look([&] {
    // One before the first sprite, one after the last, a negative number and a huge one. The glyph
    // is out of range too: -1 beside -5, otherwise 31.
    for (const int sprite : {sprite::kFirst - 1, sprite::kLast + 1, -5, 1 << 30}) {
      drawBoth(sprite, sprite == -5 ? -1 : 31);
    }
  });
  EXPECT_LT(rangeIn(absent, 0, 0, 480, 272).second, 10);
  // The same calls with numbers that exist have to light both halves. Without this, the dark
  // picture above could also come from drawing that never works.
  const test::Screenshot present = look([&] { drawBoth(sprite::kCursor, 8); });
  EXPECT_GT(rangeIn(present, 0, 0, 240, 272).second, 100) << "the cursor";
  EXPECT_GT(rangeIn(present, 240, 0, 240, 272).second, 100) << "the digit 8";
}

TEST_F(Skins, ACreditsPageFillsTheScreenOnce) {
  const auto page = loadArchivedTexture(readArchive("StaffRoll.dat").get(), "ed_09.txp");
  ASSERT_TRUE(page);
  const test::Screenshot picture = look([&] {
    // The whole page of 1920 by 1080 is shrunk to the screen's 480 by 272. At another scale, or
    // repeated, it would bring other parts to the two points measured below.
    sp_renderP(page.get(), COL_W, 0, 0, kWindowDepth, 480, 272, 0, 0, 1920, 1080, 0, kMenuLevel);
  });
  picture.save("credits_page");
  EXPECT_GT(brightness(picture.at(240, 150)), 150) << "the dawn";
  EXPECT_LT(brightness(picture.at(470, 266)), 40) << "the near bank";
}

// Draws the backdrop, the text and the name plate but not the window behind them, which has to
// come from the animation.
void drawTalk() {
  specialBG(backdrop::kShop, COL_W, 0);
  draw_mj(102, 206, kTalkDepth, COL_TS, "The last lamp on the ridge has gone out.", 11);
  draw_mj(102, 244, kTalkDepth, COL_TS, "Somebody ought to see to that.", 11);
  NEW_UI::draw_Texture(sprite::kNamePlateBase + 1, 24, 179, kTalkDepth, 128, 16, COL_W, kMenuLevel);
}

Anm::clsPlayManager3D& playOverlay(int animation, int sequence, float y, float width,
                                   float height) {
  // The player comes from the animation system, which look moves on and draws as a whole, so a
  // caller needs the reference only to change it later.
  Anm::clsPlayManager3D& player = *VelAnm_NewObject();
  // The numbers and the mode are set before RenderPlay, which is not passed them and has to find
  // them in the player.
  player.animeNo = static_cast<std::int16_t>(animation);
  player.sequenceNo = static_cast<std::int16_t>(sequence);
  player.mode2d = Anm::kOnScreen;
  player.RenderPlay(0);
  player.SetView(true);
  player.UpdateGroup();
  player.SetDrawLevel(kMenuLevel);
  player.SetPos(240, y, kTalkWindowDepth, 0);
  player.SetScreenScale(width, height, 0);
  return player;
}

TEST_F(Skins, TheTalkWindowStaysUntilItIsToldToClose) {
  gameConfig().setNewUI(true);
  Anm::clsPlayManager3D& frame = playOverlay(anm::kTalkWindow, 11, 122, 1, 1.1f);
  playOverlay(anm::kBanners, 0, 136, 1.4f, 1.4f);
  const test::Screenshot open = look(drawTalk, 70);
  open.save("talk_window");
  // The box lies between the lines of text at y 206 and 244, so its darkest point is that of the
  // window's own fill.
  EXPECT_GT(rangeIn(open, 44, 224, 400, 18).first, 190);
  // The 70 frames before have shown that the window does not close by itself. After Skip, 16
  // frames are enough for the dark backdrop to show at a point that the window covered.
  frame.Skip();
  EXPECT_LT(brightness(look(drawTalk, 16).at(60, 240)), 60);
}

}  // namespace
