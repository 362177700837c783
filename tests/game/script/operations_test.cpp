// The operations on actors and on the campaign, from byte code written out by hand.
#include <algorithm>
#include <array>
#include <set>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/result.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/stats.h"
#include "game/rules/world_camera.h"
#include "game/script/effect_slots.h"
#include "game/script/extended/extended.h"
#include "game/script/extended/kinds.h"
#include "game/script/story_fixture.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "records/formats/script/script_operations.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "support/data/game_tables.h"

namespace test {
namespace {

Code words(std::initializer_list<int> values) {
  Code code;
  // Each value takes two bytes. A negative one wraps in the cast, and its low bytes are the two's
  // complement form: -15 is stored as 0xFFF1.
  for (const int value : values) put(code, static_cast<std::size_t>(value), 2);
  return code;
}

class Operations : public StoryTest {
 protected:
  // The units and scene objects are global, and some tests point them at a STATUS on their own
  // stack. Resetting them here keeps such pointers from reaching the next test.
  ~Operations() override {
    for (CHARACTER& unit : Bchr) unit = {};
    for (AO& object : sceneObjects.Dchr) object = {};
  }

  void run(const Code& code, RESULT* action = nullptr) {
    // The end opcode is appended here, so callers pass only the operations. These must not wait,
    // since the event has to be over when ev_call returns.
    load({{1, code + Code{1}}});
    ev_call(1, action);
    EXPECT_EQ(script.runningEvents, 0);
  }
};

TEST(OperationTable, ActorEffectAndSoundOperationsHaveTheirSizes) {
  // With the opcode, from 98 on; 0 for an opcode without an operation.
  constexpr std::size_t kSizes[] = {
      13, 6,  5,  7,  3,  3,  1,  5,  5,  7,  6,  6,  5,  6,  6,  7,  4,  5,  5,  3,   // 98
      4,  4,  5,  3,  6,  5,  4,  5,  3,  4,  14, 14, 4,  15, 11, 18, 18, 22, 21, 4,   // 118
      7,  5,  7,  7,  7,  3,  14, 9,  13, 11, 11, 4,  4,  4,  7,  13, 5,  8,  6,  7,   // 138
      5,  5,  11, 3,  12, 4,  11, 4,  5,  12, 10, 10, 9,  3,  7,  1,  4,  5,  3,  1,   // 158
      3,  17, 25, 16, 4,  17, 25, 27, 6,  11, 11, 11, 11, 4,  13, 5,  4,  7,  4,  4,   // 178
      4,  5,  3,  6,  0,  5,  3,  4,  0,  0,  5,  4,  6,  4,  4,  5,  2,  2,  4,  4,   // 198
      2,  5,  3,  6,  0,  6,  3,  0,  5,  5,  0,  6,  10, 10, 12, 6,  16, 10, 24, 24,  // 218
      2,  5,  12, 5,  10, 17, 17, 7,  5,  4,  8,  8,  4,  4,  4,  4,  4,  4};          // 238
  std::size_t sizes[256] = {};
  for (const bytecode::Operation& row : bytecode::kOperations) {
    // The 1 is for the opcode itself. Opcodes without a row keep the 0 that the expected table
    // holds for them.
    sizes[row.opcode] = 1 + bytecode::Signature(row.operands).size();
  }
  for (int opcode = 98; opcode < 256; ++opcode) {
    EXPECT_EQ(sizes[opcode], kSizes[opcode - 98]) << opcode;
  }
}

TEST(ExtendedKinds, EachHasOneHandler) {
  // Duplicates must stay countable, so that a kind claimed by two handlers fails as well as one
  // claimed by none.
  std::multiset<int> handled;
  for (const auto family : kExtendedFamilies) {
    for (const ExtendedHandler& handler : family()) handled.insert(handler.kind);
  }
  for (const auto& [kind, name] : bytecode::kExtendedKinds) {
    EXPECT_EQ(handled.count(kind), 1u) << name;
  }
}

TEST_F(Operations, MovesCountFromTheReferencesGround) {
  Bchr[5].homePos = {120, -99, 60};
  // The ground height differs from the home height of -99, so the result shows which of the two
  // was used.
  Bchr[5].groundY = -24;
  run(Code{98, 2} + words({5, 15, 0, -15, 0}) + Code{0});
  // Offsets are in tenths. This operation keeps the fraction, 120 + 1.5, while the one below
  // divides whole numbers towards zero: 15 / 10 = 1 and -15 / 10 = -1.
  EXPECT_EQ(sceneObjects.Dchr[2].pos, (WorldPos{121.5f, -24, 58.5f}));
  run(Code{129} + words({1002, 5, 15, 0, -15, 0}) + Code{0});
  EXPECT_EQ(sceneObjects.Dchr[2].pos, (WorldPos{121, -24, 59}));
}

TEST_F(Operations, AllTargetsMoveFromTheirOwnHomes) {
  RESULT action{};
  action.targetCount = 3;
  action.target[0] = 3;
  // 999 names no unit; it must be passed over without ending the loop, so that the target after it
  // still moves.
  action.target[1] = 999;
  action.target[2] = 4;
  Bchr[3].homePos = {12, 0, 0};
  Bchr[4].homePos = {24, 0, 0};
  Bchr[0].facing = 90;  // The acting unit.
  action.actorCount = 1;
  run(Code{144} + words({202, 202, 100, 0, 0, 0}) + Code{0}, &action);
  // The offset of 100 tenths, turned by the acting unit's 90 degrees, becomes -10 along z, and
  // each target counts it from its own home.
  EXPECT_EQ(Bchr[3].pos, (WorldPos{12, 0, -10}));
  EXPECT_EQ(Bchr[4].pos, (WorldPos{24, 0, -10}));
}

TEST_F(Operations, ACircleOfNoFramesEndsAtOnce) {
  sceneObjects.Dchr[0].pos = {100, 0, 110};
  sceneObjects.Dchr[1].pos = {100, 0, 100};
  run(Code{131} + words({1000, 0, 1001, 0, 0, 240, 90}));
  // The radius is 240 tenths, so at 90 degrees the object stands at 100 - 24 = 76. Its earlier
  // distance of 10 from the centre plays no part.
  EXPECT_NEAR(sceneObjects.Dchr[0].pos.x, 76, 0.01);
  EXPECT_NEAR(sceneObjects.Dchr[0].pos.z, 100, 0.01);
}

TEST_F(Operations, TurnsAndSequences) {
  run(Code{229, 0} + words({10000, 270}) + Code{255, 0} + words({-75}));
  // Facings are kept within half a turn, so 270 is shown as -90. The pose number is in tenths and
  // loses its fraction towards zero: -75 gives -7.
  EXPECT_EQ(sceneObjects.Dchr[0].shownFacing, -90);
  EXPECT_EQ(sceneObjects.Dchr[0].poseNo, -7);

  sceneObjects.Dchr[0].shownFacing = 170;
  sceneObjects.Dchr[1].shownFacing = -170;
  run(Code{141} + words({1000, 10, 1001}));
  // From 170 to -170 the short way leads over 180 and measures 20 degrees, which over 10 frames
  // makes 2 a frame.
  EXPECT_EQ(sceneObjects.Dchr[0].spinSpeed, 2);
}

TEST_F(Operations, TheCameraFollowsWhomTheActionNames) {
  constexpr int kUnchanged = 42;
  RESULT action{};
  action.actorCount = 1;
  action.actors[0] = 4;
  action.targetCount = 1;
  action.target[0] = 7;
  // A followed actor is stored as its number plus one: actor 101 is unit 4 and gives 5, target 151
  // is unit 7 and gives 8. Operand 0 is the exception and gives 0. Names that lead to nobody, such
  // as 102 with a single actor, leave the mode alone.
  for (const auto& [who, withAction, expected] : {std::tuple{101, true, 5},
                                                  {151, true, 8},
                                                  {5, true, 6},
                                                  {1003, true, 1004},
                                                  {201, true, -1},
                                                  {0, true, 0},
                                                  {64, true, kUnchanged},
                                                  {999, true, kUnchanged},
                                                  {102, true, kUnchanged},
                                                  {101, false, kUnchanged}}) {
    // Set again for every case, so that an operation that does nothing can be told from one that
    // stores a value.
    sceneObjects.CameraMode = kUnchanged;
    run(Code{22} + words({who}), withAction ? &action : nullptr);
    EXPECT_EQ(sceneObjects.CameraMode, expected) << who << ' ' << withAction;
  }
}

TEST_F(Operations, TheCameraMovesByAnOffsetTurnedWithTheAction) {
  RESULT action{};
  action.facing = 180;
  sceneObjects.Dchr[2].homePos = {100, -4, 50};
  run(Code{23} + words({1002, 10, 0, 0, 0}), &action);
  // The offset of 10 tenths is turned by 180 degrees, so it is taken away: 100 - 1 = 99.
  EXPECT_EQ(BWadm.focus[0], 99);
  EXPECT_EQ(BWadm.focus[1], -4);
  EXPECT_EQ(BWadm.focus[2], 50);
}

TEST_F(Operations, APaymentIsMadeInFullOrRefused) {
  for (const auto& [owned, left, refused] : {std::tuple{499, 499, 1}, {500, 0, 0}}) {
    comd.money = owned;
    // The amount is a 32-bit number split into two words, low word first; the -1 is the upper half
    // of -500. Flag 0 carries the answer, on when the payment was refused.
    run(Code{226} + words({-500, -1}));
    EXPECT_EQ(comd.money, left);
    EXPECT_EQ(f_get(0), refused);
  }
}

TEST_F(Operations, ASuspendedFacingComesBackWhole) {
  // 180 is the delicate value: it must come back as 180 and not as the equivalent -180.
  for (const int facing : {0, 90, 180, -90}) {
    EVWK event{};
    event.facing = facing;
    gExtendWork(200, 0, &event);
    gExtendWork(31, 0, &event);
    EXPECT_EQ(Bmuki2, 0);
    gExtendWork(31, 1, &event);
    EXPECT_EQ(event.facing, facing);
  }
}

TEST_F(Operations, AChestTakesItsSecondPaletteEvenWithoutASprite) {
  STATUS chest{};
  chest.classId = cls::kChest;
  sceneObjects.Dchr[0].status = &chest;
  sceneObjects.Dchr[0].palette = 2;
  // The object has no sprite, yet the palette must still be stored on it, going from 2 to 7.
  run(Code{106} + words({1000}) + Code{0, 7});
  EXPECT_EQ(sceneObjects.Dchr[0].palette, 7);

  STATUS fighter{};
  fighter.classId = cls::kWren;
  sceneObjects.Dchr[0].status = &fighter;
  run(Code{106} + words({1000}) + Code{0, 5});
  // The palette still being 7 shows that the 5 was ignored for a class other than the chest.
  EXPECT_EQ(sceneObjects.Dchr[0].palette, 7);
}

TEST_F(Operations, AClassLookLeavesAMapUnitItsOwnRecord) {
  constexpr int kClassLook = 30000;
  STATUS own{};
  own.classId = cls::kWren;
  Bchr[5].status = &own;
  Bchr[5].active = 1;
  STATUS model{};
  sceneObjects.Dchr[0].status = &model;
  sceneObjects.Dchr[0].active = 1;
  for (const int actor : {5, 1000}) {
    // The operand is the class id added to 30000. The map unit must keep its STATUS pointer, while
    // the scene actor loses the one it had.
    run(Code{156} + words({actor, kClassLook + cls::kPip}) + Code{4});
  }
  EXPECT_EQ(Bchr[5].status, &own) << "the battle reads a unit's record every frame";
  EXPECT_EQ(sceneObjects.Dchr[0].status, nullptr)
      << "a scene actor wears the class, and no unit's look";
}

TEST_F(Operations, CancellingEventsStopsTheCallerToo) {
  comd.money = 0;
  // Operation 226 would add 7 to the money, so a balance of 0 proves that the event never got past
  // 221. run also checks that the cancelled event is no longer counted as running.
  run(Code{221, 201, 0, 0, 0, 0, 226} + words({7, 0}));
  EXPECT_EQ(comd.money, 0);
}

using HeroOperations = GameTablesTest;

TEST_F(HeroOperations, WeakeningTheHeroHalvesAtkDefIntAndSpdUntilLifted) {
  STATUS& hero = *addCharacter(cls::kWren, 1);
  std::ranges::fill(hero.baseStats, 100);
  makestatus(&hero, 0, 0);
  // Taken after makestatus, so that the later comparisons are against derived stats and not the
  // raw fields.
  const auto before = std::to_array(hero.stats);
  EVWK event{};
  gExtendWork(42, 0, &event);
  for (int stat = kStatHp; stat < kStatCount; ++stat) {
    const bool weakened =
        stat == kStatAtk || stat == kStatDef || stat == kStatInt || stat == kStatSpd;
    EXPECT_EQ(hero.stats[stat], weakened ? before[stat] / 2 : before[stat]) << "stat " << stat;
  }
  gExtendWork(42, 1, &event);
  // The whole array is compared, so lifting has to restore the four halved stats and leave the
  // others unchanged.
  EXPECT_EQ(std::to_array(hero.stats), before);
}

// A story battle that lends the first two of the party its own weapons, and holds the player's
// battle options, gives back exactly what it took: a loan asked for twice keeps the first one's
// weapons, and a return with nothing out (a skipped opening, a lost battle) keeps what is held.
using LoanOperations = GameTablesTest;

TEST_F(LoanOperations, GiveBackWhatWasTakenOnceAndNothingElse) {
  constexpr int kLend = 5;
  constexpr int kStoryBattle = 40;
  enum { kSuspend = 1, kRestore = 2 };
  // The record of a loan outlives a single test, so it is emptied before anything is asked for.
  forgetLoans();
  addCharacter(cls::kWren, 1)->equipment[kWeaponSlot].id = 137;
  addCharacter(cls::kIsolde, 1)->equipment[kWeaponSlot].id = 722;
  comd.fastEffects = 1;
  comd.moveSpeed = 2;
  EVWK event{};
  // The first returns come before any loan or suspension, when there is nothing to give back.
  gExtendWork(kLend, 1, &event);
  gExtendWork(kStoryBattle, kRestore, &event);
  EXPECT_EQ(comd.roster[0].equipment[kWeaponSlot].id, 137) << "nothing was lent";
  EXPECT_EQ(comd.moveSpeed, 2) << "nothing was suspended";

  // On the second round the party already holds the lent weapons. Saving them again would
  // overwrite 137 and 722, and the originals could not come back.
  for (int ask = 0; ask < 2; ++ask) {
    gExtendWork(kLend, 0, &event);
    gExtendWork(kStoryBattle, kSuspend, &event);
  }
  EXPECT_EQ(comd.roster[0].equipment[kWeaponSlot].id, item::kStarterFist);
  EXPECT_EQ(comd.roster[1].equipment[kWeaponSlot].id, item::kStarterGun);
  EXPECT_EQ(comd.fastEffects + comd.moveSpeed, 0);
  // The second return finds nothing out and must leave the weapons and options that the first one
  // restored.
  for (int ask = 0; ask < 2; ++ask) {
    gExtendWork(kLend, 1, &event);
    gExtendWork(kStoryBattle, kRestore, &event);
  }
  EXPECT_EQ(comd.roster[0].equipment[kWeaponSlot].id, 137);
  EXPECT_EQ(comd.roster[1].equipment[kWeaponSlot].id, 722);
  EXPECT_EQ(comd.fastEffects, 1);
  EXPECT_EQ(comd.moveSpeed, 2);
}

// A scene that enters the hard world a second time would carry the enemy step past what its byte
// holds, and one that leaves twice would sink it below nought; each goes through once.
using HardWorldOperations = GameTablesTest;

TEST_F(HardWorldOperations, AreEnteredAndLeftOnceEachHoweverOftenAsked) {
  constexpr int kHardWorldOperation = 170;
  comd.enemyStep = 20;
  EVWK event{};
  for (int entry = 0; entry < 2; ++entry) gExtendWork(kHardWorldOperation, 0, &event);
  EXPECT_TRUE(f_get(flag::kHardWorld));
  EXPECT_TRUE(f_get(flag::kHardWorldTown));
  // One entry adds 100 to the 20 set above; a second that counted would give 220.
  EXPECT_EQ(comd.enemyStep, 120);
  for (int leave = 0; leave < 2; ++leave) gExtendWork(kHardWorldOperation, 1, &event);
  EXPECT_FALSE(f_get(flag::kHardWorld));
  EXPECT_TRUE(f_get(flag::kMainTown));
  // Leaving takes the same 100 off once; a second time would give -80.
  EXPECT_EQ(comd.enemyStep, 20);
}

}  // namespace
}  // namespace test
