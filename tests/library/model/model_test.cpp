/*
 * Binds small models built in memory, takes works that play them, and checks their pixels, part
 * matrices or the number of objects drawn. A work must be updated, which poses its parts and
 * advances its frame, before rendering shows anything. Works, bound files and memory pools are all
 * global, so the fixture gives each test a fresh set of four works and takes it down again.
 */
#include <gmock/gmock.h>

#include <numbers>
#include <vector>

#include "engine/graphics/draw_list.h"
#include "library/model/container.h"
#include "library/model/pools.h"
#include "library/model/render.h"
#include "library/model/work_state.h"
#include "library/model/works.h"
#include "support/data/model_bytes.h"
#include "support/devices/gl_fixture.h"
#include "support/system/log_capture.h"

namespace {

using namespace test;

constexpr int kNone = 0xFFFF;

class Models : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    Vel3dInitialize(4);
  }
  void TearDown() override {
    // Files are unbound while the library is still initialized, and both steps come before the
    // graphics go.
    Vel3dUnbindAllFiles();
    Vel3dFinalize();
    GlFixture::TearDown();
  }

  bool bind(const std::string& model) {
    // The library is given an address, so the bytes live in a member and stay in place after this
    // returns.
    bytes_.assign(model.begin(), model.end());
    return Vel3dSetFileAddr(bytes_.data(), bytes_.size(), 0, "sample");
  }

  bool isRefusedByName(const std::string& model) {
    bool bound = true;
    // A refusal counts only if the log also names the file, so that a damaged one can be found.
    const std::string log = loggedBy([&] { bound = bind(model); });
    return !bound && log.find("sample") != std::string::npos;
  }

  int objectsAddedBy(const std::function<void()>& render) {
    beginFrame();
    render();
    // This is the whole count and not a difference, so it relies on beginFrame starting with an
    // empty list.
    const int count = g_pGraZObjMgr->objectCount();
    endFrame();
    return count;
  }

  std::vector<char> bytes_;
};

TEST_F(Models, ChildFollowsItsMovingScaledParent) {
  // The parent slides from x 0 to 100 at twice the size; the child hangs 30 to its right.
  ASSERT_TRUE(bind(squareModel(
      2, modelPart(0, 1, modelKey(0, 300, 0, 100, 0)) +
             modelPart(kNone, kNone, modelKey(0, 0, 0, 200, 1) + modelKey(10, 1000, 0, 200, 0)))));
  const int work = Vel3dGetWork(0, 0);
  Vel3dSetWorkPosition(work, 100, 100, 0);
  // The centre is the work's 100, plus the parent's slide, plus 30 doubled by the parent's scale.
  // Frame 5 gives 100 + 50 + 60 = 210; frame 12 is past the last key at 10 and gives 100 + 100 +
  // 60 = 260.
  for (const auto& [frame, centre] : {std::pair{5.0f, 210.0f}, {12.0f, 260.0f}}) {
    Vel3dSetWorkPlayFrame(work, frame);
    const Screenshot picture = drawFrame([&] {
      Vel3dWorkUpdate(work);
      Vel3dWorkRender(work);
    });
    picture.save("model_under_parent");
    EXPECT_EQ(picture.at(centre - 10, 115), 0xFF0000u) << frame;
    EXPECT_EQ(picture.at(centre + 10, 85), 0x00FF00u) << frame;
    // Just one square of 40, doubled, is lit, since the parent has no mesh of its own.
    EXPECT_EQ(picture.litPixels(), 80 * 80) << frame;
  }
}

TEST_F(Models, RotateOrdersAndDirectionTurnAPart) {
  constexpr float kQuarter = std::numbers::pi_v<float> / 2;
  struct Case {
    int order;
    VEC3 rotation, local;
    float direction;
    VEC3 lands;  ///< The part, which lies at (10, 0, 0) in its model.
  };
  // Order 0 turns about x before y: x leaves the part in place and y takes it to z -10. Order 1
  // starts with y, and x then lifts it to y 10. The local rotation counts with order -1 but not
  // with order 0. A direction alone takes the part to z 10, the opposite way from the same angle
  // about y.
  constexpr Case kCases[] = {
      {0, {kQuarter, kQuarter, 0}, {}, 0, {0, 0, -10}},
      {1, {kQuarter, kQuarter, 0}, {}, 0, {0, 10, 0}},
      {12, {kQuarter, kQuarter, kQuarter}, {}, 0, {-10, 0, 0}},
      {13, {kQuarter, kQuarter, kQuarter}, {}, 0, {0, 10, 0}},
      {0, {kQuarter, 0, 0}, {0, 0, kQuarter}, 0, {10, 0, 0}},
      {-1, {kQuarter, 0, 0}, {0, 0, kQuarter}, 0, {0, 0, 10}},
      {0, {}, {}, kQuarter, {0, 0, 10}},
      {0, {0, kQuarter, 0}, {}, kQuarter / 2, {-7.071f, 0, -7.071f}},
  };
  ASSERT_TRUE(bind(squareModel(1, modelPart(0, kNone, modelKey(0, 100, 0, 100, 0)))));
  const int work = Vel3dGetWork(0, 0);
  for (const Case& each : kCases) {
    Vel3dSetWorkRotateOrder(work, each.order);
    Vel3dSetWorkRotation(work, each.rotation.x, each.rotation.y, each.rotation.z);
    Vel3dSetWorkRotationLocal(work, each.local.x, each.local.y, each.local.z);
    Vel3dSetWorkDirection(work, each.direction);
    Vel3dWorkUpdate(work);
    // Elements 12 to 14 of the matrix are its translation, which is where the part ends up.
    const float* const lands = workInUse(work)->parts[0].matrix.m + 12;
    EXPECT_THAT(
        std::vector(lands, lands + 3),
        testing::Pointwise(testing::FloatNear(0.01f), {each.lands.x, each.lands.y, each.lands.z}))
        << "case " << &each - kCases;
  }
}

TEST_F(Models, AFullVertexArenaSkipsTheStrip) {
  ASSERT_TRUE(bind(squareModel(1, modelPart(0, kNone, ""))));
  const int work = Vel3dGetWork(0, 0);
  Vel3dWorkUpdate(work);
  EXPECT_EQ(objectsAddedBy([&] {
              // Halving the size fills the arena in few steps and ends with no room for even 16
              // bytes. The work is already posed, so only the lack of vertex memory can keep it
              // from being drawn.
              for (int size = 1 << 20; size >= 16; size /= 2) {
                while (g_pGraZObjMgr->alloc(size)) {
                }
              }
              Vel3dWorkRender(work);
            }),
            0);
}

TEST_F(Models, WorksAreQueuedOnceForEachUpdateOrByPriority) {
  ASSERT_TRUE(bind(squareModel(1, modelPart(0, kNone, ""))));
  const int work = Vel3dGetWork(0, 1);
  EXPECT_EQ(objectsAddedBy([&] { Vel3dWorkRender(work); }), 0) << "not posed yet";
  // The animation is 60 frames long, so the update steps from 59 round to 0.
  Vel3dSetWorkPlayFrame(work, 59);
  Vel3dWorkUpdate(work);
  EXPECT_EQ(Vel3dGetWorkPlayFrame(work), 0);
  EXPECT_EQ(objectsAddedBy([&] { Vel3dWorkRenderPriority(work, 0); }), 0);
  // Rendering by priority needs the work's own priority, 1, and does not use up the update: the
  // plain render after it still draws once, and a second one adds nothing.
  EXPECT_EQ(objectsAddedBy([&] { Vel3dWorkRenderPriority(work, 1); }), 1);
  EXPECT_EQ(objectsAddedBy([&] { Vel3dWorkRender(work); }), 1);
  EXPECT_EQ(objectsAddedBy([&] { Vel3dWorkRender(work); }), 0);

  ASSERT_TRUE(bind(squareModel(0, "")));
  Vel3dWorkUpdate(work);
  EXPECT_EQ(objectsAddedBy([&] { Vel3dWorkRenderPriority(work, 1); }), 0) << "its model is gone";
}

TEST_F(Models, MissingWorksAndSlotsAreHarmless) {
  EXPECT_EQ(Vel3dGetWork(0, 0), kNoWork);
  ASSERT_TRUE(bind(squareModel(1, modelPart(0, kNone, ""))));
  EXPECT_EQ(Vel3dGetWork(32, 0), kNoWork);
  for (int work = 0; work < 4; ++work) EXPECT_EQ(Vel3dGetWork(0, 200), work);
  EXPECT_EQ(Vel3dGetWork(0, 0), kNoWork);
  Vel3dReleaseWork(2);
  // No work, a released one and the number just past the four are treated alike: setting and
  // updating do nothing, and the frame reads as 0.
  for (const int work : {kNoWork, 2, 4}) {
    Vel3dSetWorkPlayFrame(work, 7);
    Vel3dWorkUpdate(work);
    EXPECT_EQ(Vel3dGetWorkPlayFrame(work), 0);
  }
  EXPECT_EQ(Vel3dGetWork(0, 0), 2);
}

TEST_F(Models, DamagedContainersAreRefused) {
  const std::string good = squareModel(1, modelPart(0, kNone, modelKey(0, 0, 0, 100, 0)));
  // The cuts fall at different depths of the container, from an empty file to one that lacks just
  // its last byte.
  for (const std::size_t size : {0ul, 20ul, 70ul, 150ul, good.size() - 1}) {
    EXPECT_TRUE(isRefusedByName(good.substr(0, size))) << size;
  }
  EXPECT_TRUE(isRefusedByName(squareModel(1, modelPart(1, kNone, "")))) << "no such mesh";
  EXPECT_TRUE(isRefusedByName(squareModel(1, modelPart(0, 1, "")))) << "no such parent";
  EXPECT_TRUE(isRefusedByName(squareModel(2, modelPart(0, 1, "") + modelPart(0, 0, ""))))
      << "a cycle";
  EXPECT_EQ(Vel3dGetWork(0, 0), kNoWork);
}

TEST_F(Models, PoolsFitFirstAndDivertTheMapPool) {
  // Sizes are rounded up to 16, so the pool holds 112 bytes and the block of 17 takes 32. Once
  // that is freed, 48 does not fit its gap and goes to offset 48, 32 fills the gap exactly, and
  // the last 16 bytes are too few for 17.
  ASSERT_EQ(Vel3d_Mem_Init(kAllPools, 100), 1);
  auto* const first = static_cast<char*>(Vel3d_Mem_Malloc(kMapPool, 17));
  EXPECT_EQ(Vel3d_Mem_Malloc(kMapPool, 1), first + 32);
  EXPECT_EQ(Vel3d_Mem_Free(kMapPool, first + 16), 0);
  EXPECT_EQ(Vel3d_Mem_Free(kMapPool, first), 1);
  EXPECT_EQ(Vel3d_Mem_Malloc(kMapPool, 48), first + 48);
  EXPECT_EQ(Vel3d_Mem_Malloc(kMapPool, 32), first);
  EXPECT_EQ(Vel3d_Mem_Malloc(kMapPool, 17), nullptr);

  s32SetDimensionMapFlag = 1;
  EXPECT_TRUE(Vel3d_Mem_Contains(kDimensionMapPool, Vel3d_Mem_Malloc(kMapPool, 17)));
  s32SetDimensionMapFlag = 0;
  // Empties the pool without giving up its memory, so a block of the full 112 bytes starts at the
  // old address.
  Vel3d_Mem_Init_Main2(kMapPool);
  EXPECT_EQ(Vel3d_Mem_Malloc(kMapPool, 112), first);
  for (int pool = 0; pool < kMemoryPoolCount; ++pool) Vel3d_Mem_Destroy(pool);
}

}  // namespace
