/*
 * Plays and photographs a chapter by combining the made save, the town's errands and the battle
 * player. The free functions shape a campaign while it is being prepared; the class then loads it,
 * enters stages, fights, and turns pages until a condition given by the caller holds. The battle
 * steps follow one another: a begin method hands over a field where the party can move, and a
 * winning or hidden stage method takes it from there. Pictures are named after the stage or scene,
 * and knockedOut carries the last victory's losses to winTheFinale.
 */
#include "support/play/chapter_reading.h"

#include <algorithm>
#include <cstdio>

#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/unit/joining.h"
#include "game/script/script.h"
#include "game/town/title.h"
#include "game/units/effects/popups.h"
#include "game/units/map_unit.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "shell/game_config.h"
#include "shell/game_mode.h"
#include "support/play/board.h"
#include "support/play/errands.h"
#include "support/play/play_steps.h"

namespace test {

void openChapter(int chapter, int firstStageGate) {
  // For chapter 3 this starts and finishes chapters 1 and 2; chapter 3 itself is only started,
  // below.
  for (int earlier = 1; earlier < chapter; ++earlier) {
    f_on(flag::chapterStarted(earlier));
    f_on(flag::chapterFinished(earlier));
  }
  f_on(flag::chapterStarted(chapter));
  f_on(firstStageGate);
  f_on(flag::kHiddenStagesEnabled);
  f_on(flag::kMonsterWeaponsEnabled);
  f_on(flag::kLessonsSkipped);
}

void gatherParty(std::initializer_list<int> joined, std::int64_t money, int level) {
  if (std::ranges::find(joined, cls::kPip) != joined.end()) f_on(flag::kPipJoined);
  if (std::ranges::find(joined, cls::kTobin) != joined.end()) f_on(flag::kTobinJoined);
  for (const int member : joined) come_charNo(member);
  set_nop();
  comd.money = money;
  // Raising levels comes after the joinings, so that the newcomers are there to be raised.
  raiseParty(level);
}

void finishChapter(int chapter, int firstStageGate, int stages) {
  f_on(flag::chapterFinished(chapter));
  for (int stage = 1; stage <= stages; ++stage) {
    // Stage numbers start at 1, so the first stage takes firstStageGate itself. With three stages,
    // the scenes marked are 31 to 33 and 41 to 43.
    f_on(firstStageGate + stage - 1);
    f_on(flag::scene(chapter, 30 + stage));
    f_on(flag::scene(chapter, 40 + stage));
  }
}

void countAWin(int stageId) {
  for (DUNGEON& row : comd.stages) {
    // A row already won more often keeps its count.
    if (row.id == stageId) row.clears = std::max<std::uint16_t>(row.clears, 1);
  }
}

ChapterReading::ChapterReading(bool japanese) : japanese_(japanese) {
  if (japanese) {
    speakJapanese(*this);
    checkTextFit();
  }
}

void ChapterReading::continueFromSave(bool newSkin, const std::function<void()>& prepare) {
  reachTitleMenu(*this);
  // The skin is set at the title menu, before the save is made and loaded, so the save list
  // already shows it.
  gameConfig().setNewUI(newSkin);
  writeCampaign(0, prepare);
  chooseTitleRow(*this, title_row::kContinue);
  waitForSaveMenu(*this, NSavedata::CSavedataMenu::kList);
  wait(40);
  photograph("save_list");
  confirmSaveRow(*this, 0);
  // Leaving the title has to be seen before reachTown starts to read the homecoming.
  waitUntil("the title hands over", [] { return Mmode != game_mode::kTitle; });
  reachTown(*this, pages("homecoming"));
}

void ChapterReading::photograph(const std::string& name) {
  screenshot(japanese_ ? name + "_ja" : name);
}

std::function<void()> ChapterReading::pages(const std::string& scene) {
  // The page number lives in the closure, so each call to pages starts again at 1, and a copy of
  // the function counts on its own from then on. It also holds this, so it must not outlive the
  // reading.
  return [this, scene, page = 0]() mutable {
    wait(12);
    photograph(scene + "_" + std::to_string(++page));
  };
}

void ChapterReading::begin(int stageId, const std::function<void()>& asItOpens) {
  const std::string name = std::to_string(stageId);
  reachTown(*this);
  healParty(*this);
  outfitParty(*this);
  healParty(*this);
  // A stage 12 would give 12_opening_1, 12_opening_2 and so on.
  enterStage(*this, stageId, pages(name + "_opening"));
  if (asItOpens) asItOpens();
  // A failed ASSERT leaves only this method; the caller carries on with its next step.
  ASSERT_TRUE(player.awaitControl());
  photograph(name + "_field");
}

// Fights, records the party's state, then takes the spoils and reads. The order matters, since the
// losses are counted from the units as the battle left them.
void ChapterReading::winAndRead(int stageId, const std::function<bool()>& reached,
                                const std::function<void()>& onEachPage) {
  const std::string name = std::to_string(stageId);
  const bool won = player.fight();
  // Photographed before the ASSERT, which would return without a picture.
  if (!won) photograph(name + "_lost");
  ASSERT_TRUE(won) << "stage " << name << " is lost on turn " << comd.turn;
  std::printf("%d is won: turn %d, %5lld coin;", stageId, comd.turn,
              static_cast<long long>(comd.money));
  // Reset for each victory, so that losses do not add up over a chapter.
  knockedOut = 0;
  for (const STATUS& unit : activeUnits()) {
    std::printf("  L%d %d/%d", unit.level, unit.hp, unit.stats[kStatHp]);
    if (unit.hp <= 0) ++knockedOut;
  }
  std::printf("\n");
  player.collectSpoils();
  // An ending seen before brings up this question first, and it must be answered before there are
  // pages to read.
  if (battleMode.Amode == amode::kSkipSceneQuestion) press(pad::kConfirm);
  readUntil(name + "_ending", reached, onEachPage);
}

void ChapterReading::readUntil(const std::string& scene, const std::function<bool()>& reached,
                               const std::function<void()>& onEachPage) {
  const std::function<void()> read = pages(scene);
  for (int frame = 0; !reached(); ++frame) {
    // Counts passes of the loop, not time: a pass that reads a page takes longer than one that
    // only waits.
    if (frame == 10 * kPatience) giveUp("the scene " + scene + " does not end");
    if (script.talkOpen) {
      read();
      if (onEachPage) onEachPage();
      // Photographing waits a while, and the talk may have closed by itself meanwhile; a press
      // would then land on whatever came next.
      if (script.talkOpen) press(pad::kConfirm);
    }
    wait();
  }
}

std::function<void()> ChapterReading::keepingInView(int slot) {
  return [slot, page = 0]() mutable {
    const CHARACTER& unit = Bchr[slot];
    // The first page is let through, and so is any page on which the unit is no longer active.
    if (++page > 1 && unit.active) {
      EXPECT_TRUE(test::inView(unit)) << "page " << page << ": the camera looks away from unit "
                                      << slot << ", who is spoken with";
    }
  };
}

void ChapterReading::winAndGoHome(int stageId) {
  winAndRead(stageId, [] { return Mmode == game_mode::kTown; });
}

void ChapterReading::resumeFromSave(bool newSkin, const std::function<void()>& prepare) {
  reachTitleMenu(*this);
  gameConfig().setNewUI(newSkin);
  writeCampaign(0, prepare);
  continueGame(*this);
  reachTown(*this);
}

void ChapterReading::beginFrom(int townId, int stageId) {
  reachTown(*this);
  // An EXPECT, so a wrong town is reported and the stage is still entered.
  EXPECT_EQ(comd.currentStage.id, townId) << "the party sets out from the town where it lodges";
  begin(stageId);
}

void ChapterReading::beginFromGate(int stageId) {
  const std::string name = std::to_string(stageId);
  // The party may be in the gate's lists, so it backs out to town before it is healed. Unlike
  // begin, this leaves its outfit as it is.
  backOutToTown(*this);
  healParty(*this);
  enterStage(*this, stageId, pages(name + "_opening"));
  ASSERT_TRUE(player.awaitControl());
  photograph(name + "_gate_field");
}

int ChapterReading::lookAt(int classId, const std::string& picture) {
  const int unit = unitOfClass(classId);
  if (unit == kNoUnit) return unit;
  player.moveCursorTo(cellOf(Bchr[unit]));
  wait(30);
  photograph(picture);
  return unit;
}

void ChapterReading::winTheFinale(int stageId, int downsAllowed,
                                  const std::function<void()>& onEachPage) {
  // Stops at the save screen itself, which is left open for the caller to photograph or answer.
  winAndRead(
      stageId, [] { return Mmode == game_mode::kSaveScreen; }, onEachPage);
  EXPECT_LE(knockedOut, downsAllowed)
      << "the finale is won with at most " << downsAllowed << " of the party knocked out";
}

void ChapterReading::expectNextChapterSave(int chapter) {
  EXPECT_TRUE(f_get(flag::chapterFinished(chapter)));
  EXPECT_TRUE(f_get(flag::chapterStarted(chapter + 1)));
  wait(40);
  photograph("next_chapter_save");
}

void ChapterReading::acceptTheHiddenStage(int hiddenStage, int foundFlag) {
  player.collectSpoils();
  ASSERT_EQ(battleMode.Amode, amode::kHiddenStageQuestion);
  EXPECT_TRUE(f_get(foundFlag)) << "the victory finds " << hiddenStage;
  // The mode changes before the message is visible, and a press before that would not answer the
  // question.
  waitUntil("the question", [] { return !MES_HIDE; });
  // Moves to yes, which is not where the cursor starts.
  press(pad::kUp);
  photograph(std::to_string(hiddenStage) + "_question");
  press(pad::kConfirm);
}

void ChapterReading::playInto(int hiddenStage, int maxTurns) {
  const int parent = comd.currentStage.id;
  // Two signs of leaving are accepted, the new stage's id or the mode that leads into it, as
  // either may be seen first.
  for (int turn = 0; comd.currentStage.id == parent && battleMode.Amode != amode::kEnterHiddenStage;
       ++turn) {
    // With maxTurns at 30, turns 0 to 29 are played and the next pass gives up. awaitControl
    // returning false gives up at once, as there is no more turn to play.
    if (turn == maxTurns || !player.awaitControl()) {
      photograph(std::to_string(parent) + "_not_left");
      return giveUp("stage " + std::to_string(parent) + " does not lead into " +
                    std::to_string(hiddenStage));
    }
    player.playTurn();
  }
  goStraightInto(hiddenStage);
}

void ChapterReading::strikeOnce(int target) { strikeOnce(target, player.deploy(0)); }

void ChapterReading::strikeOnce(int target, int striker) {
  // Read once, before the approach, so the target has to hold its ground.
  const Cell at = cellOf(Bchr[target]);
  for (int turn = 0;; ++turn) {
    // Allows four tries, turns 0 to 3, before the target counts as out of reach.
    ASSERT_LT(turn, 4) << "the target is out of reach";
    // A unit just sent out may already have its menu open, and then it must not be selected again.
    if (battleMode.Amode != amode::kUnitMenu) player.select(striker);
    player.approach(striker, at);
    if (distance(cellOf(Bchr[striker]), at) == 1) break;
    // Still too far: the striker ends its move on guard and the enemy has its turn before the next
    // try.
    player.choose(Command::kDefend);
    ASSERT_TRUE(player.awaitControl());
    player.endTurn();
    ASSERT_TRUE(player.awaitControl());
  }
  if (battleMode.Amode != amode::kUnitMenu) player.select(striker);
  player.attack(target);
  player.execute();
}

void ChapterReading::waitOutTurns(int turn) {
  player.deploy(0);
  player.choose(Command::kDefend);
  // With JudgeMode at 1 and turn at 5, turns are ended until comd.turn is 6. If that count is
  // reached already, none is ended.
  while (comd.turn - JudgeMode < turn) {
    ASSERT_TRUE(player.awaitControl()) << "the battle ends while the party waits";
    player.endTurn();
  }
}

void ChapterReading::goStraightInto(int hiddenStage, bool photographed) {
  const std::string name = std::to_string(hiddenStage);
  // Waits for the field before the stage's id is compared, since the id may change on the way in.
  waitUntil("the way into " + name, [] { return battleMode.Amode == amode::kField; });
  ASSERT_EQ(comd.currentStage.id, hiddenStage);
  ASSERT_TRUE(player.awaitControl());
  if (photographed) photograph(name + "_field");
}

void ChapterReading::expectNothingFound(int hiddenStage, int foundFlag) {
  player.collectSpoils();
  // Checked after the spoils are taken, which is when the question would have come up.
  EXPECT_NE(battleMode.Amode, amode::kHiddenStageQuestion);
  EXPECT_FALSE(f_get(foundFlag)) << hiddenStage << " is found";
  readUntil(std::to_string(hiddenStage) + "_not_found",
            [] { return Mmode == game_mode::kStageGate; });
  backOutToTown(*this);
}

void ChapterReading::saveInFirstRow(const std::string& picture) {
  // Gives the save screen time to settle before it is photographed and answered.
  wait(40);
  photograph(picture);
  press(pad::kConfirm);
  confirmSaveRow(*this, 0);
}

void ChapterReading::saveAndReachCredits(const std::string& picture) {
  saveInFirstRow(picture);
  waitForMode(game_mode::kCredits);
}

void ChapterReading::saveMainStoryAndReachCredits(const std::string& picture) {
  wait(40);
  press(pad::kConfirm);
  wait(40);
  if (!picture.empty()) photograph(picture);
  // The first confirm accepts the save; this moves from the first tale offered to the main
  // story's.
  press(pad::kDown);
  press(pad::kConfirm);
  confirmSaveRow(*this, 0);
  waitForMode(game_mode::kCredits);
}

}  // namespace test
