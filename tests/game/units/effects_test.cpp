/*
 * Covers four separate mechanisms: the lifetime of 3D effects in the job pool, the glyph codes of
 * damage numbers, the links between message boxes and the steps of a list cursor. The effect tests
 * need the pool and the effects set up first and then run their jobs through WorkMain. The others
 * hand plain values or boxes to a function and compare what comes back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/rules/job_pool.h"
#include "game/units/effects/damage_glyphs.h"
#include "game/units/effects/effect3d.h"
#include "game/units/effects/popups.h"
#include "ui/widgets/list_steps.h"

namespace {

class Effect3d : public testing::Test {
 protected:
  // Effects live in global pools, so they are reset on both sides of a test.
  Effect3d() { clear(); }
  ~Effect3d() override { clear(); }

  static void clear() {
    WorkInit();
    EffectInit();
  }
};

TEST_F(Effect3d, EndsAfterItsLoopsOrItsLife) {
  struct Case {
    float step;
    int loops, hold, life, runs;
  };
  // Frames 0 to 4 take 5 runs, in either direction, and three loops take 15. A hold of 3 adds 3
  // runs. An effect that loops without end is stopped by its life: 20 gives 21 runs.
  for (const Case& test : {Case{1, 1, 0, kUnlimitedLife, 5}, Case{1, 3, 0, kUnlimitedLife, 15},
                           Case{-1, 1, 0, kUnlimitedLife, 5}, Case{1, 1, 3, kUnlimitedLife, 8},
                           Case{1, -1, 0, 20, 21}}) {
    WORK* const slot = VelEffect_Set(1);
    stcEffectWork& record = workState<stcEffectWork>(slot);
    record.endFrame = 4;
    record.freeAtEnd = 1;
    record.frameStep = test.step;
    record.loops = test.loops;
    record.holdCount = test.hold;
    record.life = test.life;
    VelEffect_Start(slot, -1, kEffectPlaying);
    int runs = 0;
    // The limit of 100 makes an effect that does not end fail the test instead of hanging it.
    for (; slot->job && runs < 100; ++runs) WorkMain();
    EXPECT_EQ(runs, test.runs);
  }
}

TEST_F(Effect3d, RefusesAnInstanceUntilOneEnds) {
  WORK* last = nullptr;
  for (int i = 0; i < 80; ++i) ASSERT_TRUE(last = VelEffect_Set(1));
  // Even an instance of priority 0 is not pushed out for a new one; room comes from deleting one.
  VelEffect_SetPriority(&workState<stcEffectWork>(last), 0);
  EXPECT_FALSE(VelEffect_Set(1));
  VelEffect_Delete(last);
  EXPECT_TRUE(VelEffect_Set(1));
}

TEST(DamageNumber, LongValuesEndInAMark) {
  struct Case {
    std::uint64_t value;
    bool japanese;
    std::vector<int> start;
  };
  // 99'999 still shows its five digits. Longer values keep their leading digits and end in a mark:
  // 123'456 becomes 1, 2 and the mark, or 1, 2, 0 and the mark when not Japanese, so the 3 is
  // dropped and not rounded.
  for (const auto& [value, japanese, start] :
       {Case{0, false, {0}}, Case{99'999, true, {9, 9, 9, 9, 9}}, Case{123'456, true, {1, 2, 10}},
        Case{123'456, false, {1, 2, 0, 10}}, Case{123'456'789, true, {1, 30}},
        Case{123'456'789, false, {1, 0, 0, 30}}}) {
    const DamageGlyphs glyphs = spellDamage(kDamageHit, value, japanese);
    // Compares as many codes as the case lists; what follows them is not checked.
    EXPECT_EQ(std::vector<int>(glyphs.codes, glyphs.codes + start.size()), start) << value;
  }
}

TEST(MessageBoxes, RelinkingClosesOnlyTheBoxesThatLoseTheirPlace) {
  stcMesWk_DL a{}, b{}, c{}, d{};
  gDLMes_Link(&b, &c);
  gDLMes_Link(&a, &b);  // It has a follower, but no leader yet.
  EXPECT_EQ(b.step, stcMesWk_DL::kWaiting);
  // With d as its new follower, a no longer leads b, so b closes although it still has c behind
  // it.
  gDLMes_Link(&a, &d);
  EXPECT_TRUE(gDLMes_CheckEnd(&b));
  EXPECT_FALSE(gDLMes_CheckEnd(&a));

  stcMesWk_DL leader{}, follower{}, newLeader{};
  gDLMes_Link(&leader, &follower);
  gDLMes_Link(&newLeader, &follower);  // It has a leader, but no follower.
  EXPECT_EQ(leader.next, nullptr);
  EXPECT_EQ(leader.step, stcMesWk_DL::kClosing);
  EXPECT_EQ(follower.previous, &newLeader);
  EXPECT_EQ(follower.step, stcMesWk_DL::kWaiting);
}

TEST(ListCursor, WrapsOnAFreshPressAndScrollsWhatOverflows) {
  using PAD::kPressed, PAD::kRepeated;
  struct Case {
    const char* what;
    ListPlace from;
    ListKeys keys;
    ListPlace to;
  };
  // The limits {8, 12} allow cursor rows 0 to 7 and scroll positions 0 to 12, so {7, 12} is the
  // end of the list. A page is eight rows: entry 5 + 0 goes to 13, shown as row 7 at scroll 6.
  // Wrapping takes a fresh press, so a held key stops at the end.
  for (const auto& [what, from, keys, to] : {
           Case{"wrap down", {7, 12}, {.down = kPressed}, {0, 0}},
           Case{"held at the end", {7, 12}, {.down = kRepeated}, {7, 12}},
           Case{"wrap up", {0, 0, 1}, {.up = kPressed}, {7, 12, 1}},
           Case{"page", {5, 0}, {.pageDown = true}, {7, 6}},
           Case{"both pages", {5, 3}, {.pageUp = true, .pageDown = true}, {5, 3}},
           Case{"wheel", {5, 3}, {.down = kPressed, .wheelUp = true}, {5, 2}},
           Case{"next row", {7, 3, 1}, {.right = kPressed}, {7, 4, 0}},
           Case{"wrap left", {0, 0, 0}, {.left = kPressed}, {7, 12, 1}},
           Case{"held left, unscrolled", {4, 0, 0}, {.left = kRepeated}, {4, 0, 0}},
       }) {
    EXPECT_EQ(stepList(from, {8, 12}, keys), to) << what;
  }
}

}  // namespace
