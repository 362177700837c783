// Byte code that nobody has written, run over the real town with its units, sprites and effects.
#include <algorithm>
#include <random>

#include "game/rules/combat/result.h"
#include "game/script/effect_slots.h"
#include "game/script/events.h"
#include "game/script/script.h"
#include "game/script/story_fixture.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "library/anim/play_manager_3d.h"
#include "records/formats/script/script_extended.h"
#include "records/formats/script/script_operations.h"
#include "records/ids/animations.h"
#include "records/ids/classes.h"
#include "support/play/play_steps.h"

namespace {

using test::Code;
using test::operator+;  // NOLINT(misc-unused-using-decls): the tests add codes with it.

// Runs generated and hand-assembled event code inside a loaded town and checks what the
// interpreter leaves behind. run() wraps the bytes as the one event of a script file, installs
// that file in the chapter slot, calls the event and lets one frame pass. Two tests sweep the
// operation tables with made-up operands, while the others assemble short codes by hand and look
// at flags, windows or actors afterwards. The town and the script state carry over between the
// runs of a test, so a later code meets what the earlier ones left.
constexpr int kEvent = 777'777;
constexpr std::uint8_t kExtendedOpcode = 221;
constexpr std::uint8_t kEndOpcode = 1;

class PlayByteCode : public test::Play {
 protected:
  void SetUp() override {
    test::continueFrom(*this);
    test::reachTown(*this);
    action_.reset();
    action_.actorCount = 1;
    action_.targetCount = 2;
    action_.target[0] = action_.cellUnit[0] = 1;
    action_.target[1] = 2;
  }

  /// As the chapter's only event, for one frame more. Every other run presents an action.
  void run(const Code& code) {
    script.releaseS(kChapterSlot);
    file_ = test::scriptFile({{kEvent, code}});
    script.scripts[kChapterSlot].bytes = file_;
    script.setS(kChapterSlot);
    {
      const test::Hush hush;
      // The counter is raised before the check, so the first, third and fifth runs pass the action
      // and the runs between them pass null.
      ev_call(kEvent, ++runs_ % 2 ? &action_ : nullptr);
    }
    wait();
  }

  /// Half of the time one that names somebody or something.
  std::size_t anyValue() {
    constexpr std::size_t kMeaningful[] = {0,   1,   2,   3,   32,   101,  151,   160,   200,  202,
                                           203, 205, 207, 210, 1000, 1001, 10001, 20001, 30010};
    return dice_() % 2 ? dice_() : kMeaningful[dice_() % std::size(kMeaningful)];
  }

  // Default-constructed, so it starts from the standard seed and a failing draw comes back when
  // the test is run again.
  std::mt19937 dice_;

 private:
  RESULT action_{};
  Code file_;
  int runs_ = 0;
};

TEST_F(PlayByteCode, EveryOperationTakesAnyOperands) {
  // These leave the town, and what they lead to has scenarios of its own.
  constexpr std::string_view kLeaving[] = {"mode", "load_map", "build_floor", "load_chapter"};
  for (int round = 0; round < 8; ++round) {
    for (const bytecode::Operation& operation : bytecode::kOperations) {
      if (std::ranges::count(kLeaving, operation.name)) continue;
      // Held back until rounds 6 and 7, so that the first six rounds work with whatever actors the
      // other operations have set up.
      if (operation.name == "release_all_actors" && round < 6) continue;
      Code code{operation.opcode};
      for (const bytecode::Operand& operand : bytecode::Signature(operation.operands)) {
        // Each operand gets its own width, capped at the bytes that a drawn value has.
        test::put(code, anyValue(), std::min<int>(operand.kind.size, sizeof(std::size_t)));
      }
      run(code);
    }
  }
  // No end opcode follows here or after the generated operations, so the interpreter can run into
  // the end of the file, which the log check below expects to have been reported.
  run({2, 0});
  EXPECT_EQ(script.runningEvents, 0);
  EXPECT_NE(log().find("event 777777 runs past the end of the file"), std::string::npos);
}

TEST_F(PlayByteCode, AChapterReplacesTheRunningOneOnlyIfItsFileCanBeRead) {
  run({4, 0xFF, 0xFF});  // Waits for ever.
  ASSERT_EQ(script.runningEvents, 1);
  EXPECT_FALSE(script.loadS(kChapterSlot, "script98.dat", scriptfile::kMaxSize));
  // The last argument limits the size: at 2 bytes even a chapter that exists is refused, and the
  // waiting event has to live through both refusals.
  EXPECT_FALSE(script.loadS(kChapterSlot, "script02.dat", 2));
  EXPECT_NE(log().find("script98.dat is missing"), std::string::npos);
  EXPECT_EQ(script.runningEvents, 1);

  // After the first two bytes come those that set flag 200, so the flag stays off only if the
  // event stops at the chapter change.
  run({92, 2, 8, 0, 200, 0, 1, 0, 1, 0, kEndOpcode});
  EXPECT_FALSE(f_get(200)) << "an event of the old chapter goes no further";
  EXPECT_EQ(script.runningEvents, 0);
  EXPECT_EQ(ev_test(kEvent), -1);
}

TEST_F(PlayByteCode, CaptionsBeyondTheWindowsLinesAreDropped) {
  // Braces list the opcode and the length byte, while parentheses ask for 255 copies of 'x'.
  const Code longLine = Code{50, 255} + Code(255, 'x');
  run(Code{55, 0, 40, 11, 1, 0, 250, 0} + longLine + Code{12, kEndOpcode});
  const TextWindow& window = script.windows[kScrollWindow];
  EXPECT_EQ(window.line, TextWindow::kLines);
  EXPECT_EQ(window.lines[TextWindow::kLines - 1][0], 'x');
  // The next window lies directly behind this one in the array, so text written past the last line
  // would show up there.
  EXPECT_EQ(script.windows[kScrollWindow + 1].openState, 0);
}

TEST_F(PlayByteCode, AResetUnbindsTheEffectSlotsAndEndsItsOwnEvent) {
  run({182, 5, effect::kChestOpen, 0, kEndOpcode});
  ASSERT_TRUE(get_Effectflag(5));
  const Code idleMode{220, 0xD0, 0x07};
  // The extended opcode is followed by a kind of two bytes, low byte first, and an argument of
  // three: here kind 99 with argument 0.
  const Code resetGame{kExtendedOpcode, 99, 0, 0, 0, 0};
  const Code setFlag200{8, 0, 200, 0, 1, 0, 1, 0};
  run(idleMode + resetGame + setFlag200 + Code{kEndOpcode});
  EXPECT_FALSE(get_Effectflag(5));
  EXPECT_EQ(script.runningEvents, 0);
  EXPECT_FALSE(f_get(200));
}

TEST_F(PlayByteCode, AnActorDressedAsAUnitWithoutAVariantRecoloursOnlyItsBody) {
  const auto isPlain = [](const CHARACTER& unit) {
    return unit.active && unit.player && unit.status && !unit.status->monsterForm &&
           unit.status->classId != cls::kBramble && !cls::isGeoSymbol(unit.status->classId) &&
           !cls::isChest(unit.status->classId);
  };
  const CHARACTER* model = std::ranges::find_if(Bchr, isPlain);
  ASSERT_NE(model, std::end(Bchr));
  model->status->palette = 3;
  // Units are named by 10,000 plus their index in Bchr, so the unit at index 2 is written as
  // 10002.
  const auto unit = static_cast<std::size_t>(10'000 + (model - Bchr));
  for (const auto& [scene, variant, wholePalette] : {std::tuple{5, 0, true}, {6, 9, false}}) {
    Code dress{99};
    test::put(dress, static_cast<std::size_t>(1000 + scene), 2);
    test::put(dress, unit, 2);
    run(dress + Code{static_cast<std::uint8_t>(variant), kEndOpcode});
    const AO& actor = sceneObjects.Dchr[scene];
    ASSERT_TRUE(actor.player) << variant;
    EXPECT_EQ(actor.palette, 3) << variant;
    // The actor takes palette 3 both times, but its player takes it only for variant 0, not for
    // variant 9.
    EXPECT_EQ(actor.player->palette == 3, wholePalette) << variant;
  }
}

TEST_F(PlayByteCode, EveryExtendedOperationTakesAnyArgument) {
  constexpr std::string_view kLeaving[] = {"reset_game", "save_screen", "start_brawl",
                                           "item_world_tally"};
  // Repeated values run the operations again on the state that the first pass left; 0xFFFFFF fills
  // all three argument bytes.
  for (const std::size_t sub : {0, 0, 1, 1, 2, 2, 3, 3, 7, 101, 101, 1000, 10001, 0xFFFFFF}) {
    for (const bytecode::ExtendedKind& kind : bytecode::kExtendedKinds) {
      if (std::ranges::count(kLeaving, kind.name)) continue;
      Code code{kExtendedOpcode};
      test::put(code, static_cast<std::size_t>(kind.kind), 2);
      test::put(code, sub, 3);
      run(code + Code{kEndOpcode});
      ASSERT_EQ(script.runningEvents, 0) << kind.name << ' ' << sub;
    }
  }
}

}  // namespace
