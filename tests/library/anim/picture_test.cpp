/*
 * Draws small made-up animation files and checks the colours at chosen points of the screen. A
 * test binds a bank, starts objects with play(), moves time on with run() and reads the result of
 * picture(). Objects are drawn flat or, with mode2d set to kInWorld, through a camera. Expected
 * places depend on the frames run so far, and textures stay cached from one picture to the next.
 */
#include "engine/graphics/draw_list.h"
#include "library/draw/packets.h"
#include "library/model/camera.h"
#include "sample_bank.h"

namespace {

using test::SampleFile;
using AnimationPicture = test::AnimationFixture;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kYellow = 0xFFFF00;

/// The four quarters around a point, in reading order.
std::vector<std::uint32_t> around(const test::Screenshot& picture, float x, float y) {
  // 6 units from the centre lies well inside each quarter, away from its borders.
  return {picture.at(x - 6, y - 6), picture.at(x + 6, y - 6), picture.at(x - 6, y + 6),
          picture.at(x + 6, y + 6)};
}

/// Over 8 frames the cell, pivoted in its middle, moves 80 to the right and makes half a turn.
SampleFile turningFile() {
  SampleFile file;
  file.placements = {{0, 0, 16, 16, 100, 100, 0}, {80, 0, 16, 16, 100, 100, 180}};
  KEY_INFO first = SampleFile::show(0, SampleFile::kWholeCell);
  // The tween belongs to the key it starts from and runs up to the next one, here at frame 8.
  first.control = va1::kTween;
  file.addSequence(1, {}, {first, SampleFile::show(8, SampleFile::kWholeCell, 1)});
  return file;
}

/// Looks along +z from 480 away, where one world unit is 10 / 3 screen units.
clsVelCameraBase frontCamera() {
  clsVelCameraBase camera;
  camera.Initialize();
  camera.nearDistance = 160;
  camera.viewMatrix = MtxViewLookAt({0, 0, -480}, {0, 0, 0}, {0, -1, 0});
  // The view is 48 wide at distance 160, so 144 wide at 480; over a screen of 480 units that gives
  // 10 / 3. The up vector of -1 above makes y grow downwards, as it does on the screen.
  camera.projectionMatrix.setParse(-24, 24, 13.6f, -13.6f, 160, 11600);
  MtxMul(&camera.worldScreenMatrix, &camera.projectionMatrix, &camera.viewMatrix);
  MtxMul(&camera.worldScreenMatrix, &gaScreenMtx44, &camera.worldScreenMatrix);
  return camera;
}

TEST_F(AnimationPicture, ShowsAKeyAndTheTweenAfterItFlatAndFacingTheCamera) {
  ASSERT_TRUE(test::bindBank({turningFile()}));
  clsVelCameraBase camera = frontCamera();
  // worldProj keeps the address of a local, so camera has to outlive the drawing.
  g_pGraZObjMgr->worldProj = &camera.projectionMatrix;
  g_pGraZObjMgr->worldView = camera.viewMatrix;
  play(1, 1, 100, 50);
  // A negative number plays the sequence mirrored.
  play(1, -1, 300, 50);
  auto& inWorld = play(1, 1);
  inWorld.mode2d = Anm::kInWorld;
  inWorld.camera = &camera;
  // At 10 / 3 this is 100 to the left of the screen's middle and 50 below it: 240 - 100 = 140 and
  // 136 + 50 = 186.
  inWorld.SetPos(-30, 15, 0, 0);

  const test::Screenshot atKey = picture();
  atKey.save("animation_at_key");
  EXPECT_EQ(around(atKey, 100, 50), std::vector({kRed, kGreen, kBlue, kWhite}));
  EXPECT_EQ(around(atKey, 300, 50), std::vector({kGreen, kRed, kWhite, kBlue}));
  EXPECT_EQ(around(atKey, 140, 186), std::vector({kRed, kGreen, kBlue, kWhite}));
  EXPECT_NEAR(atKey.litPixels(), 3 * 64 * 64, 130);

  // Frame 4 is half of 8, so 40 to the side and a quarter turn. The mirrored object goes from 300
  // to 260 and turns the other way.
  run(4);
  const test::Screenshot between = picture();
  between.save("animation_between_keys");
  EXPECT_EQ(around(between, 140, 50), std::vector({kBlue, kRed, kWhite, kGreen}));
  EXPECT_EQ(around(between, 260, 50), std::vector({kRed, kBlue, kGreen, kWhite}));
  EXPECT_EQ(around(between, 180, 186), std::vector({kBlue, kRed, kWhite, kGreen}));

  // The camera sees 72 world units to either side at this distance, so -230 is far outside.
  inWorld.SetPos(-230, 0, 0, 0);
  run(1);
  EXPECT_TRUE(inWorld.culled);
}

TEST_F(AnimationPicture, LayersStackAndTakeTheirTintsAndGroups) {
  constexpr int kGroup = 10;
  constexpr va1::Colour kPureRed{128, 0, 0, 255};
  SampleFile file;
  file.placements.push_back({8, 0, 0, 0, 100, 100, 0});
  file.placements.push_back({16, 0, 0, 0, 100, 100, 0});
  file.colours = {{{kPureRed, kPureRed, kPureRed, kPureRed}}};
  const int root = file.addSequence(0, {}, {SampleFile::show(0, SampleFile::kWhiteCell)});
  const auto red = file.addLayer({{0, 0, 0, SampleFile::kWhiteCell, 1, 0, va1::kNone}});
  const auto worn =
      file.addLayer({SampleFile::show(0, SampleFile::kWhiteCell, 2)}, va1::groupSource(kGroup));
  // Layers refer to each other by index: red is the root's first child and worn comes next to red.
  file.layers[root].firstChild = red;
  file.layers[red].nextSibling = worn;
  ASSERT_TRUE(test::bindBank({file, {.id = 2}}));

  // In a tint 128 is the full channel and 64 half of it, hence 0xFF8000 below. This object gets no
  // group data, so its worn layer is not drawn and (128, 108) stays dark.
  play(1, 0, 100, 100).SetColor(Anm::packColour(128, 64, 0, 128), 0);
  auto& dressed = play(1, 0, 100, 50);
  dressed.SetGroupData(0, kGroup, 2);
  dressed.SetGroupView(kGroup, true);
  dressed.SetPal(1, -1, kGroup);
  dressed.UpdateGroup();

  const test::Screenshot shot = picture();
  shot.save("animation_layers");
  // The layers are 16 wide and begin at 100, 108 and 116. Where two overlap, the one earlier in
  // the chain shows: root over red at 112, red over worn at 120.
  EXPECT_EQ(shot.at(112, 58), kWhite);
  EXPECT_EQ(shot.at(120, 58), kRed);
  EXPECT_EQ(shot.at(128, 58), kYellow);
  EXPECT_TRUE(test::isNear(shot.at(104, 108), 0xFF8000));
  EXPECT_EQ(shot.at(128, 108), 0);
}

TEST_F(AnimationPicture, AChildAnimationTakesItsLayersPlaceUntilItsStopKey) {
  SampleFile file;
  // The child has no end of its own, so it is the stop key at frame 4 that removes it.
  file.events = {{2, 0, va1::kEndless}};
  const auto key = [](std::int16_t frame, std::uint8_t kind, std::int16_t cell) {
    return KEY_INFO{frame, 0, kind, cell, 0, va1::kNone, 0};
  };
  file.addSequence(1, {},
                   {SampleFile::show(0, SampleFile::kWholeCell),
                    key(2, va1::kStartChild, SampleFile::kEmptyCell),
                    key(4, va1::kStopChild, SampleFile::kWholeCell)});
  file.addSequence(2, {}, {SampleFile::show(0, SampleFile::kWhiteCell)});
  ASSERT_TRUE(test::bindBank({file}));
  auto& object = play(1, 1, 100, 50);

  std::vector<std::uint32_t> seen;
  for (int frame = 0; frame < 6; ++frame) {
    const test::Screenshot shot = picture();
    seen.push_back(shot.at(108, 58));
    // This point is inside the parent's cell but outside the child's, so a lit pixel would mean
    // that both are drawn.
    if (frame == 2) {
      EXPECT_EQ(shot.at(124, 74), 0u) << "the child's cell is the smaller";
    }
    run(1);
  }
  EXPECT_EQ(seen, std::vector({kRed, kRed, kWhite, kWhite, kRed, kRed}));
  EXPECT_EQ(object.task->child, nullptr);
}

TEST_F(AnimationPicture, AChildFollowsItsTurnedParentAndAShadowNeedsACamera) {
  ASSERT_TRUE(test::bindBank({turningFile()}));
  clsVelCameraBase camera = frontCamera();
  auto& parent = play(1, 1);
  auto& carried = play(1, 1);
  parent.mode2d = carried.mode2d = Anm::kInWorld;
  parent.shadowWidth = parent.shadowDepth = 5;
  carried.ChangeClass(&parent);
  run(1);
  // One packet for each object; the shadow has a size but is left out without a camera.
  EXPECT_EQ(Vel2d::clsDrawLevelControl::ss32PacketNum, 2);

  parent.camera = carried.camera = &camera;
  parent.rotationOrder = 7;
  // 450 is a full turn and a quarter, which swings the child's offset (10, 0) to (0, 10); with the
  // parent at (5, 0) it ends at (5, 10).
  parent.SetRotate({0, 0, 450}, 0);
  parent.SetPos(5, 0, 0, 0);
  carried.SetPos(10, 0, 0, 0);
  run(1);
  EXPECT_EQ(Vel2d::clsDrawLevelControl::ss32PacketNum, 3);
  EXPECT_NEAR(carried.worldPos.x, 5, 0.01);
  EXPECT_NEAR(carried.worldPos.y, 10, 0.01);
}

}  // namespace

namespace {

/// The cache drops a set at one update, and what it was made from at the next.
void forgetUnusedTextures() {
  clsAnimeTextureManager::s_singleton->update();
  clsAnimeTextureManager::s_singleton->update();
}

TEST_F(AnimationPicture, AFileWithoutItsPicturesReadsThemForEachUseOfItsTextures) {
  SampleFile file;
  file.picturesLast = true;
  file.addSequence(1, {});
  std::shared_ptr<test::CountedSource> source;
  ASSERT_TRUE(test::bindTablesOf({file}, source));
  ASSERT_FALSE(VelAnmGetVa1(1)->holdsPictures());

  auto* plain = &play(1, 1, 100, 50);
  auto* yellow = &play(1, 1, 300, 50);
  yellow->SetPal(1, -1, 0);
  const test::Screenshot shot = picture();
  EXPECT_EQ(around(shot, 116, 66), std::vector({kRed, kGreen, kBlue, kWhite}));
  EXPECT_EQ(around(shot, 316, 66), std::vector(4, kYellow));
  EXPECT_EQ(source->reads, 1) << "two objects of one file share what was read";

  // Once nothing shows the file, its textures and what they were made from go.
  VelAnm_DelObject(plain);
  VelAnm_DelObject(yellow);
  // Otherwise the cached textures would serve the new object and the count of reads would stay at
  // 1.
  forgetUnusedTextures();
  plain = &play(1, 1, 100, 50);
  EXPECT_EQ(around(picture(), 116, 66), std::vector({kRed, kGreen, kBlue, kWhite}));
  EXPECT_EQ(source->reads, 2);

  // Pictures that cannot be read again leave the file unseen rather than the game stopped.
  VelAnm_DelObject(plain);
  forgetUnusedTextures();
  // Comes after the textures are dropped, since cached ones would still be drawn without asking
  // the source.
  source->answers = false;
  testing::internal::CaptureStdout();
  play(1, 1, 100, 50);
  EXPECT_EQ(picture().litPixels(), 0);
  testing::internal::GetCapturedStdout();
}

}  // namespace
