/*
 * Runs small hand-written byte codes through the script interpreter and observes them by their
 * flags, their log lines and the number of frames they take. A test loads a file of numbered
 * events, starts one with ev_call, which runs it at once up to its first wait, and lets WorkMain
 * advance the rest frame by frame. Other tests check the operation table, the operands that name
 * actors, and the refusal of shortened files.
 */
#include <set>

#include "game/rules/combat/result.h"
#include "game/script/ops/handlers.h"
#include "game/script/story_fixture.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"

namespace test {
namespace {

constexpr int kMark = 200;
// Branch tests rely on the length of this operation, 8 bytes, when they work out how far to jump.
const Code kSetMark = {8, 0, kMark, 0, 1, 0, 1, 0};
const Code kEndEvent = {1};
const Code kTrue = {0, 2, 0, 12, 0, 0xFF, 0xFF};  // 2 > -1
const Code kFalse = {1, 50, 0, 10, 0, 1, 0};      // flag 50 == 1

class Interpreter : public StoryTest {
 protected:
  /// How many frames after its start event 1 ends; -1 when it does not.
  int framesUntilEnd() {
    // An event without a wait finishes inside this call, which is why the count is taken before
    // WorkMain and can be 0. The limit of 100 frames keeps an endless event from hanging the test.
    ev_call(1, nullptr);
    for (int frame = 0; frame < 100; ++frame) {
      if (script.runningEvents == 0) return frame;
      WorkMain();
    }
    return -1;
  }
};

TEST(OperationTable, IsWellFormedAndEveryRowHasOneHandler) {
  // A multiset keeps duplicates, so two handlers for one opcode are noticed.
  std::multiset<int> handled;
  for (const auto family : kHandlerFamilies) {
    for (const Handler& handler : family()) handled.insert(handler.opcode);
  }
  std::set<int> opcodes;
  for (const bytecode::Operation& row : bytecode::kOperations) {
    EXPECT_TRUE(opcodes.insert(row.opcode).second) << row.name;
    EXPECT_EQ(bytecode::findOperation(row.name), &row) << row.name;
    EXPECT_EQ(handled.count(row.opcode), 1u) << row.name;
    for (const auto& operand : bytecode::Signature(row.operands)) {
      EXPECT_GT(operand.kind.size, 0u) << row.name;
    }
  }
}

TEST_F(Interpreter, WaitsAndLoopsTakeTheirFrames) {
  const std::pair<Code, int> cases[] = {
      {{2, 0, 0}, 0},
      {{2, 1, 0}, 1},
      {{13, 7}, 7},
      {{11, 2, 0, 4, 0, 5, 12}, 3},
      {{14, 5, 2, 0, 5, 12}, 1},
      {{14, 1, 3, 0, 2, 0x2F, 0x3B, 12}, 1 + 2 + 3},  // Waits for the loop counter.
      {{4, 0xFF, 0xFF}, -1},                          // A flag out of range is never on.
  };
  for (const auto& [code, frames] : cases) {
    load({{1, code + kEndEvent}});
    EXPECT_EQ(framesUntilEnd(), frames) << testing::PrintToString(code);
  }
}

TEST_F(Interpreter, BranchJumpsOnlyWhenOneOrTwoComparisonsFail) {
  // The first byte is the number of comparisons. With 0 or 3 the body runs whatever they yield.
  // Between two comparisons, 20 needs both, 21 is content with one, and 22 runs the body even when
  // both fail.
  const std::pair<Code, bool> cases[] = {
      {Code{1} + kTrue, true},
      {Code{1} + kFalse, false},
      {Code{2} + kTrue + Code{20} + kFalse, false},
      {Code{2} + kFalse + Code{21} + kTrue, true},
      {Code{2} + kFalse + Code{22} + kFalse, true},
      {Code{3} + kFalse + Code{20} + kFalse + Code{20} + kFalse, true},
      {Code{0}, true},
  };
  for (const auto& [tests, runsBody] : cases) {
    // The distance is counted from behind the branch's own three bytes, so with one comparison it
    // is 8 + 8 = 16 and lands on kEndEvent.
    const auto distance = static_cast<std::uint8_t>(tests.size() + kSetMark.size());
    load({{1, Code{7, distance, 0} + tests + kSetMark + kEndEvent}});
    EXPECT_EQ(framesUntilEnd(), 0);
    EXPECT_EQ(f_get(kMark), runsBody) << testing::PrintToString(tests);
  }
}

TEST_F(Interpreter, UndefinedOpcodeSkipsTheDistanceOfAnEarlierBranch) {
  // In event 1 the branch leaves a distance of 8, which makes opcode 3 skip kSetMark. Event 2 has
  // had no branch, so the same opcode skips nothing.
  load({{1, Code{7, 8, 0, 0, 3} + kSetMark + kEndEvent}, {2, Code{3} + kSetMark + kEndEvent}});
  ev_call(1, nullptr);
  EXPECT_FALSE(f_get(kMark));
  ev_call(2, nullptr);
  EXPECT_TRUE(f_get(kMark));
}

TEST_F(Interpreter, CodeThatLeavesTheFileEndsItsEventWithALogLine) {
  // The last code has a failing test and a distance of 9 * 256 = 2304, far beyond the end of the
  // file.
  for (const Code& code : {Code{9}, Code{2, 1}, Code{50, 9, 'a'}, Code{7, 0, 9, 1} + kFalse}) {
    load({{1, code}});
    testing::internal::CaptureStdout();
    EXPECT_EQ(framesUntilEnd(), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("script00.dat"), std::string::npos);
  }
}

TEST_F(Interpreter, ParentWaitsForItsChildButNotForOneThatWasRefused) {
  const Code waitForR1 = {2, 0x67, 0x2B, 36};
  const auto parentOf = [](std::uint8_t child) {
    return Code{35, child, 0, 0, 201, 0, 49, 0, 0, 0, 0, 0, 0, 0, 37, 1};
  };
  load({{1, parentOf(2)}, {2, waitForR1}});
  EXPECT_EQ(framesUntilEnd(), 4);
  // Event 3 is not in the file, so its start is refused; a wait that counted it would never end.
  load({{1, parentOf(3)}});
  EXPECT_EQ(framesUntilEnd(), 0);
  load({{1, parentOf(70)}, {70, waitForR1}});
  EXPECT_EQ(framesUntilEnd(), 4) << "an uncounted child leaves the counter balanced";
}

TEST_F(Interpreter, SingleInstanceEventSurvivesAStartWithoutAJob) {
  load({{1000001, {5, 1}}});
  // Takes every free job, so the next start must fail without leaving the event marked as running.
  while (WorkGetWork(1, 1, 1, [](void*) {})) {
  }
  EXPECT_EQ(ev_call(1000001, nullptr), -1);
  WorkFreeAll(1);
  EXPECT_EQ(ev_call(1000001, nullptr), 0);
  EXPECT_EQ(ev_call(1000001, nullptr), -1);
  WorkMain();
  EXPECT_EQ(ev_test(1000001), 0);
}

TEST(Operands, NameActorsThroughTheAction) {
  RESULT result{};
  result.reset();
  result.actorCount = result.targetCount = 2;
  result.actors[1] = 7;
  result.target[0] = 4;
  // Unit 9 is reached both as the second target and through cell 3, so operand 163 also has target
  // number 1.
  result.target[1] = result.cellUnit[3] = 9;
  EVWK event{};
  EXPECT_EQ(get_Achar(151, &event), nullptr);
  event.result = &result;
  const std::pair<int, const AO*> cases[] = {
      {63, &Bchr[63]}, {64, nullptr},   {102, &Bchr[7]}, {103, nullptr},
      {151, &Bchr[4]}, {163, &Bchr[9]}, {164, nullptr},  {1063, &sceneObjects.Dchr[63]},
      {1064, nullptr}};
  for (const auto& [operand, actor] : cases)
    EXPECT_EQ(get_Achar(operand, &event), actor) << operand;
  EXPECT_EQ(get_Bno(163, &event), 1);

  event.facing = -90;
  Bchr[4].homePos = {6, -3, 18};
  // At -90 degrees the offset of 10 along x turns into 10 along z, while the height is simply
  // added: -3 + 1 = -2.
  EXPECT_EQ(referencedPoint(event, 151, {10, 1, 0}), (WorldPos{6, -2, 28}));
}

TEST(ScriptFiles, DamagedOnesAreRefused) {
  const Code events = scriptFile({{1, {1}}});
  const Code talks = talkFile({{1, {255}}});
  EXPECT_TRUE(scriptfile::Events::parse(events) && talkfile::Talks::parse(talks));
  for (std::size_t size = 0; size < events.size(); ++size) {
    EXPECT_FALSE(scriptfile::Events::parse({events.data(), size})) << size;
  }
  for (std::size_t size = 0; size < talks.size(); ++size) {
    EXPECT_FALSE(talkfile::Talks::parse({talks.data(), size})) << size;
  }
}

}  // namespace
}  // namespace test
