#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

#include "frame_times.h"
#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/unit/joining.h"
#include "measure.h"
#include "shell/game_mode.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"

namespace {

constexpr int kStoryStages[] = {
    101,  102,  103,  104,  201,  202,  203,  204,  301,  302,  303,  304,  401,  402,  403,
    404,  501,  502,  503,  504,  601,  602,  603,  604,  701,  702,  703,  704,  801,  802,
    803,  804,  805,  806,  901,  902,  903,  904,  1001, 1002, 1003, 1004, 1101, 1102, 1103,
    1104, 1105, 1106, 1107, 1201, 1202, 1203, 1204, 1301, 1302, 1303, 1304, 1305, 1306, 1307};
/// Each of these ends a chapter, and the next begins with an offer to save.
constexpr int kChapterFinales[] = {104, 204, 304, 404, 504, 604, 704, 806, 904, 1004, 1107, 1204};
/// The mirrors lead into Larkspur Hall's ballroom, where the master of ceremonies starts a brawl
/// that must be won before the next stage is listed.
constexpr int kBeforeTheBrawl = 702;

class Story : public test::Play {
 protected:
  /// They spare the scenario any training: at this level they outmatch the story's last foes.
  static void hireVeterans() {
    constexpr int kLevel = 150;
    for (const int classId : {1010, 1020, 1030}) addCharacter(classId, kLevel);
  }

  /// The quickest effects, walks and text that the options offer, as a practised player sets
  /// them. The actions keep their full scripts, so every animation a battle loads is loaded.
  static void quickenOptions() {
    comd.fastEffects = 1;
    comd.moveSpeed = 2;
    comd.textSpeed = 3;
  }

  /// Between battles a player sees the nurse; the scenario spares itself the walk, as it spares
  /// itself the training, and measures the battles.
  static void restoreParty() {
    for (STATUS& member : activeUnits()) {
      member.hp = member.stats[kStatHp];
      member.sp = member.stats[kStatSp];
    }
  }

  void win(int stage) {
    restoreParty();
    // The veterans stand at the end of a base list that grows past what may go out at once.
    player_.sendsStrongestFirst = true;
    test::enterStage(*this, stage);
    ASSERT_TRUE(player_.fight()) << "stage " << stage;
    player_.collectSpoils();
    pressUntil(pad::kConfirm, "the battle's scene ends",
               [] { return Mmode != game_mode::kBattle; });
  }

  void winTheBrawl() {
    test::startBrawl(*this);
    ASSERT_TRUE(player_.fight()) << "the brawl";
    player_.collectSpoils();
    pressUntil(pad::kConfirm, "the brawl's scene ends", [] { return Mmode != game_mode::kBattle; });
  }

  void declineToSave() {
    pressUntil(pad::kConfirm, "the offer to save", [] { return Mmode == game_mode::kSaveScreen; });
    wait(60);
    press(pad::kDown);
    press(pad::kConfirm);
  }

  /// Maps are loaded where one scene gives way to the next, and first drawn a frame later.
  bool isOutsideLoads() {
    constexpr int kFramesBetweenSamples = 120;
    if (++frames_ % kFramesBetweenSamples == 0) heapAtPeak_.sample();
    const std::pair scene(Mmode, comd.currentStage.id);
    framesInScene_ = scene == std::exchange(scene_, scene) ? framesInScene_ + 1 : 0;
    return framesInScene_ > 1;
  }

  bench::HeapAtPeak heapAtPeak_;
  int frames_ = 0;

 private:
  test::TestPlayer player_{*this};
  std::pair<int, std::uint16_t> scene_;
  int framesInScene_ = 0;
};

TEST_F(Story, FromNewGameToTheEnding) {
  constexpr double kAllowedMiB = 128;
  const bench::ProcessCost quad = bench::quadWindow();
  keepDrawing(true);
  const bench::FrameTimes frames(*this, [this] { return isOutsideLoads(); });
  test::startNewGame(*this);
  test::reachTown(*this);
  quickenOptions();
  hireVeterans();
  for (const int stage : kStoryStages) {
    ASSERT_NO_FATAL_FAILURE(win(stage));
    if (std::ranges::find(kChapterFinales, stage) != std::end(kChapterFinales)) declineToSave();
    if (stage == kBeforeTheBrawl) {
      ASSERT_NO_FATAL_FAILURE(winTheBrawl());
    }
  }
  pressUntil(pad::kConfirm, "the ending",
             [] { return Mmode == game_mode::kMovie || Mmode == game_mode::kSaveScreen; });

  bench::report("the story's median frame / frame", bench::percentile(frames.milliseconds, 0.5),
                bench::kFrameMilliseconds, 1);
  bench::report("99.9% of the story's frames outside loads / frame",
                bench::percentile(frames.milliseconds, 0.999), bench::kFrameMilliseconds, 1);
  bench::report("memory over the story / quad window + 128 MiB", bench::peakMiB(),
                quad.peakMiB + kAllowedMiB, 1, "MiB");
  std::printf("At the largest of %d samples, %.1f MiB resident, the program heap held %.1f MiB.\n",
              frames_ / 120, heapAtPeak_.residentMiB, heapAtPeak_.heapMiB);
}

}  // namespace
