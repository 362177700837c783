/*
 * Steps animations frame by frame and checks the objects, tasks, threads and timed events behind
 * them. play() makes an object and run() moves time on, while calls on the object act at once or
 * are spread over a number of frames. The pools are global, so their counts also show what a
 * deletion leaves behind.
 */
#include "sample_bank.h"

namespace {

using Anm::gAnimePlayControl;
using test::SampleFile;
using Playback = test::AnimationFixture;
constexpr auto control = SampleFile::control;

/// Sequence 1 starts sequence 2 at its frame 2, from that one's frame 3, for 10 frames.
SampleFile fileWithChild() {
  SampleFile file;
  file.events = {{2, 3, 10}};
  file.addSequence(1, {}, {{2, 0, va1::kStartChild, SampleFile::kEmptyCell, 0, va1::kNone, 0}});
  file.addSequence(2, {});
  return file;
}

TEST_F(Playback, FollowsItsControlKeys) {
  struct Case {
    const char* name;
    std::vector<KEY_INFO> keys;
    int skipAtStep;
    int speed;
    std::vector<int> frames;
  };
  const KEY_INFO start = control(1, va1::kLoopStart);
  // A skip counts only on the key's own frame: asked for at frame 1 it is lost, at frame 2 it lets
  // the animation go on to 3. At speed 4 the hold still stops at 2 instead of passing it; after
  // the skip come 3 and 3 + 4 = 7.
  const Case kCases[] = {
      {"end", {control(2, va1::kEnd)}, -1, 1, {0, 1, 2, 2, 2}},
      {"loop", {start, control(3, va1::kLoopBack)}, -1, 1, {0, 1, 2, 3, 1, 2, 3, 1}},
      {"loop without a start", {control(2, va1::kLoopBack)}, -1, 1, {0, 1, 2, 0, 1}},
      {"early skip", {start, control(2, va1::kLoopUntilSkip)}, 1, 1, {0, 1, 2, 1, 2, 1}},
      {"timely skip", {start, control(2, va1::kLoopUntilSkip)}, 4, 1, {0, 1, 2, 1, 2, 3, 4}},
      {"fast hold", {start, control(2, va1::kHoldUntilSkip)}, 2, 4, {0, 2, 2, 3, 7}}};
  for (const Case& c : kCases) {
    SampleFile file;
    file.addSequence(0, c.keys);
    ASSERT_TRUE(test::bindBank({file}));
    auto& object = play(1, 0);
    object.task->SetSpeed(c.speed * Anm::kOneFrame);
    std::vector<int> frames;
    for (int step = 0; step < std::ssize(c.frames); ++step) {
      frames.push_back(object.task->wholeFrame());
      if (step == c.skipAtStep) object.Skip();
      run(1);
    }
    EXPECT_EQ(frames, c.frames) << c.name;
  }
}

TEST_F(Playback, StartsAChildAtItsKeyEvenUnseenAndRetiresItAfterItsLength) {
  ASSERT_TRUE(test::bindBank({fileWithChild()}));
  auto& object = play(1, 1);
  object.SetColor(0, 0);
  run(2);
  // The parent stands on the key at frame 2, but the child first appears with the next step.
  EXPECT_EQ(object.task->child, nullptr);
  run(10);
  ASSERT_NE(object.task->child, nullptr);
  // After twelve steps the parent is 10 past the key, so the child is at 3 + 10. One more step
  // uses up its length.
  EXPECT_EQ(object.task->child->wholeFrame(), 13);
  run(1);
  EXPECT_EQ(object.task->child, nullptr);
  EXPECT_EQ(gAnimePlayControl.threads.count, 1);

  // Jumping back into the child's span restores it at once, without a step.
  object.SetFrame(10);
  ASSERT_NE(object.task->child, nullptr);
  EXPECT_EQ(object.task->child->wholeFrame(), 3 + 8);
}

TEST_F(Playback, TimedEventsCountUnpausedFramesAndRetireOnce) {
  ASSERT_TRUE(test::bindBank({fileWithChild()}));
  auto& object = play(1, 1);
  object.SetSeq(-2, false, 2);
  object.SetColor(Anm::packColour(0, 128, 228, 255), 4);
  object.SetScreenScale(3, 0.5f, 4);
  VelAnmSetPause(true);
  run(5);
  VelAnmSetPause(false);
  // Only these two steps count, not the five paused ones. Halfway through 4 frames blue has gone
  // from 128 to 178, which is 0xB2, and the width from 1 to 2, stored as 512 because 256 is 1.
  run(2);
  EXPECT_EQ(object.sequenceNo, -2);
  EXPECT_EQ(object.task->sequence->number, 2);
  EXPECT_EQ(object.colour, 0xFF4080B2);
  EXPECT_EQ(object.screenScaleX, 512);
  EXPECT_EQ(object.screenScaleY, 192);
  EXPECT_EQ(Anm::gEventManager.count, 2);
  run(2);
  EXPECT_EQ(object.colour, 0xFF0080E4);
  EXPECT_EQ(Anm::gEventManager.count, 0);
}

TEST_F(Playback, FullPoolsGiveNullAndDeletingAFamilyEmptiesThem) {
  ASSERT_TRUE(test::bindBank({fileWithChild()}));
  auto& root = play(1, 1);
  for (int i = 1; i < Anm::kObjectCapacity; ++i) {
    auto& object = play(1, 1);
    // An event this long is still queued when the family is deleted, so the deletion has to remove
    // it too.
    object.SetColor(0, 100);
    object.ChangeClass(i % 2 ? &root : root.child);
  }
  // This would make a ring of parent and child; root staying at the head shows that it is refused.
  root.ChangeClass(root.child);
  EXPECT_EQ(gAnimePlayControl.objects.head, &root);
  EXPECT_EQ(VelAnm_NewObject(), nullptr);
  run(4);
  // Frame 4 is past the key at 2, but with the pools full no child could start.
  EXPECT_EQ(root.task->child, nullptr);

  VelAnm_DelObject(&root);
  // Deleting the same object again must change nothing.
  VelAnm_DelObject(&root);
  EXPECT_EQ(gAnimePlayControl.objects.count, 0);
  EXPECT_EQ(gAnimePlayControl.tasks.count, 0);
  EXPECT_EQ(gAnimePlayControl.threads.count, 0);
  EXPECT_EQ(Anm::gEventManager.count, 0);
}

TEST_F(Playback, AnObjectForgetsTheTaskOfAMissingFile) {
  auto& object = play(404, 0);
  // These calls have to cope with a task whose file was not found; the next step then drops the
  // task.
  object.SetFrame(3);
  object.UpdateGroup();
  run(1);
  EXPECT_EQ(object.task, nullptr);
  EXPECT_EQ(gAnimePlayControl.tasks.count, 0);
}

TEST_F(Playback, PlaysOnAfterItsBankIsReleased) {
  ASSERT_TRUE(test::bindBank({fileWithChild()}));
  auto& object = play(1, 1);
  // Weak, so that the test itself does not keep the file alive once the bank is released.
  const std::weak_ptr<const clsVa1Format> file = object.task->format;
  g_AnmAdmTbl[0].mRelease();
  object.SetSeq(2, false, 0);
  object.SetPal(1, -1, 0);
  EXPECT_EQ(picture().at(8, 8), 0xFFFF00);

  VelAnm_DelObject(&object);
  clsAnimeTextureManager::s_singleton->update();
  clsAnimeTextureManager::s_singleton->update();
  EXPECT_TRUE(file.expired());
}

TEST_F(Playback, TextureSetsAreSharedAndBounded) {
  ASSERT_TRUE(test::bindBank({{.id = 120}, {.id = 10050}}));
  clsAnimeTextureManager& cache = *clsAnimeTextureManager::s_singleton;
  const auto set = cache.getAnimeTextureData(VelAnmGetVa1(120), 1);
  // The key is 1 * 100'000 + 120, while file 10050 below keeps its bare id although 3 is passed.
  EXPECT_EQ(set->setKey, 100120);
  cache.update();
  EXPECT_EQ(cache.getAnimeTextureData(VelAnmGetVa1(120), 1), set);
  EXPECT_NE(set->getTexture(0, 0), set->getTexture(0, 1));
  for (const auto& [index, palette] : {std::pair{1, 0}, {-1, 0}, {0, 2}, {0, -1}}) {
    EXPECT_EQ(set->getTexture(index, palette), nullptr) << index << ", " << palette;
  }
  EXPECT_TRUE(cache.getAnimeTextureData(VelAnmGetVa1(120), 7)->textureMap.empty());

  const auto single = cache.getAnimeTextureData(VelAnmGetVa1(10050), 3);
  EXPECT_EQ(single->setKey, 10050);
  EXPECT_NE(single->getTexture(0, 3), nullptr);
}

TEST_F(Playback, RectangleKeysBecomeHitAreas) {
  // Static because the global pool is handed these arrays and outlives the test.
  static Anm::clsRectArea areas[2];
  static Anm::clsRectArea* items[2];
  gAnimePlayControl.hitAreas.Init(areas, items, 2);
  SampleFile file;
  file.events = {{0, 77, 0}};
  file.placements = {{10, 20, 4, 6, 100, 100, 0}};
  file.addSequence(0, {}, {{0, 0, va1::kRectangleArea, SampleFile::kWhiteCell, 0, va1::kNone, 1}});
  ASSERT_TRUE(test::bindBank({file}));
  auto& object = play(1, 0);
  object.hitAreaRoot = gAnimePlayControl.NewHitArea();
  stcDrawInfo drawInfo{.task = object.task, .hitAreaParent = object.hitAreaRoot};
  object.task->firstThread->mCreateArea(drawInfo, {});

  const Anm::clsRectArea* area = object.GetHitAreaByKindId(77);
  ASSERT_NE(area, nullptr);
  // x is 10 - 4 = 6 and y is 20 - 6 = 14 with its sign turned; the 16 by 16 cell puts the far
  // corner at 22 and -30.
  EXPECT_EQ(std::pair(area->corner0.x, area->corner0.y), std::pair(6.0f, -14.0f));
  EXPECT_EQ(std::pair(area->corner3.x, area->corner3.y), std::pair(22.0f, -30.0f));
  EXPECT_TRUE(Anm::gHitCheckAnmObjToAnmObj(&object, &object, 77, 77));
  EXPECT_FALSE(Anm::gHitCheckAnmObjToAnmObj(&object, &object, 77, 78));
}

}  // namespace
