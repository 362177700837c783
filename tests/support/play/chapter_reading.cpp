#include "support/play/chapter_reading.h"

#include <cstdio>

#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/script/script.h"
#include "game/town/title.h"
#include "records/ids/flags.h"
#include "shell/game_config.h"
#include "shell/game_mode.h"
#include "support/play/errands.h"
#include "support/play/play_steps.h"

namespace test {

void openChapter(int chapter, int firstStageGate) {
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

ChapterReading::ChapterReading(bool japanese) : japanese_(japanese) {
  if (japanese) {
    speakJapanese(*this);
    checkTextFit();
  }
}

void ChapterReading::continueFromSave(bool newSkin, const std::function<void()>& prepare) {
  reachTitleMenu(*this);
  gameConfig().setNewUI(newSkin);
  writeCampaign(0, prepare);
  chooseTitleRow(*this, title_row::kContinue);
  waitForSaveMenu(*this, NSavedata::CSavedataMenu::kList);
  wait(40);
  photograph("save_list");
  confirmSaveRow(*this, 0);
  waitUntil("the title hands over", [] { return Mmode != game_mode::kTitle; });
  reachTown(*this, pages("homecoming"));
}

void ChapterReading::photograph(const std::string& name) {
  screenshot(japanese_ ? name + "_ja" : name);
}

std::function<void()> ChapterReading::pages(const std::string& scene) {
  return [this, scene, page = 0]() mutable {
    wait(12);
    photograph(scene + "_" + std::to_string(++page));
  };
}

void ChapterReading::begin(int stageId) {
  const std::string name = std::to_string(stageId);
  reachTown(*this);
  healParty(*this);
  outfitParty(*this);
  healParty(*this);
  enterStage(*this, stageId, pages(name + "_opening"));
  ASSERT_TRUE(player.awaitControl());
  photograph(name + "_field");
}

void ChapterReading::winAndRead(int stageId, const std::function<bool()>& reached,
                                const std::function<void()>& onEachPage) {
  const std::string name = std::to_string(stageId);
  const bool won = player.fight();
  if (!won) photograph(name + "_lost");
  ASSERT_TRUE(won) << "stage " << name << " is lost on turn " << comd.turn;
  std::printf("%d is won: turn %d, %5lld coin;", stageId, comd.turn,
              static_cast<long long>(comd.money));
  knockedOut = 0;
  for (const STATUS& unit : activeUnits()) {
    std::printf("  L%d %d/%d", unit.level, unit.hp, unit.stats[kStatHp]);
    if (unit.hp <= 0) ++knockedOut;
  }
  std::printf("\n");
  player.collectSpoils();
  if (Amode == amode::kSkipSceneQuestion) press(pad::kConfirm);
  readUntil(name + "_ending", reached, onEachPage);
}

void ChapterReading::readUntil(const std::string& scene, const std::function<bool()>& reached,
                               const std::function<void()>& onEachPage) {
  const std::function<void()> read = pages(scene);
  for (int frame = 0; !reached(); ++frame) {
    if (frame == 10 * kPatience) giveUp("the scene " + scene + " does not end");
    if (script.talkOpen) {
      read();
      if (onEachPage) onEachPage();
      if (script.talkOpen) press(pad::kConfirm);
    }
    wait();
  }
}

void ChapterReading::winAndGoHome(int stageId) {
  winAndRead(stageId, [] { return Mmode == game_mode::kTown; });
}

}  // namespace test
