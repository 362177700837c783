/*
 * Keeps the play clock and moves state between the campaign record and the running game.
 * setSaveData writes derived values into the record, such as the chapter and the ending stage,
 * while setLoadData pushes the stored ones out to sound, buttons and the leader's position. Both
 * begin with Set_HeroInfo, because later steps read the scenario that it may change. Chapter and
 * ending stage are worked out from the game flags.
 */
#include "game/rules/campaign/campaign.h"

#include <algorithm>

#include "engine/compat/sound.h"
#include "game/map/ground.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/combat/result.h"
#include "game/rules/unit/stats.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "library/random.h"
#include "library/sound/front_end.h"
#include "platform/clock.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "shell/text/format_text.h"
#include "shell/text/text_width.h"

Campaign comd;
STATUS tk_status[kMaxEnemyRecords];

namespace {

constexpr int kMaxPlayHours = 9999;
constexpr int kFirstChapterOfSecondScenario = 17;
/// The balance at which music plays at its own volume.
constexpr float kNeutralBalance = 6.0f;

void advancePlayClock() {
  // With F30 at 1, 59 calls bring the frames to 59 and the sixtieth turns the second.
  if (comd.playFrames < kFramesPerSecond - 1) {
    comd.playFrames += F30;
    return;
  }
  // Each unit carries only when the one below is full: 1:59:59 becomes 2:00:00.
  if (comd.playSeconds < 59) {
    ++comd.playSeconds;
  } else if (comd.playMinutes < 59) {
    comd.playSeconds = 0;
    ++comd.playMinutes;
  } else if (comd.playHours < kMaxPlayHours) {
    comd.playSeconds = comd.playMinutes = 0;
    ++comd.playHours;
  } else {
    // At 9999:59:59 the frames are left as they are, so every later call ends here too and the
    // clock stands still.
    return;
  }
  comd.playFrames = 0;
}

// The highest finished chapter counts, even over gaps: with 1 and 3 finished the result is 3. None
// gives 0.
int lastFinished(int chapters, int (*finishedFlag)(int)) {
  while (chapters > 0 && !f_get(finishedFlag(chapters))) --chapters;
  return chapters;
}

int currentChapter() {
  if (!comd.scenario) return 1 + lastFinished(flag::kChapterCount, flag::chapterFinished);
  // The last chapter's flag is left out of the search, so finishing it does not lead to a number
  // past the end. With nothing finished the result is 17.
  return kFirstChapterOfSecondScenario +
         lastFinished(flag::kSecondChapterCount - 1, flag::secondChapterFinished);
}

int endingStage() {
  if (!f_get(flag::kEndingSave)) return 0;
  if (!f_get(flag::kNewCycleStarted)) return 1;
  return f_get(flag::kSecondScenarioOffered) || f_get(flag::kMainStoryCleared) ? 2 : 3;
}

// Only fallen reserve units in the town monsters' class range come back, stronger by a random
// amount: level 50 with a draw of 4 returns at 55, and kMaxLevel is the limit.
void reviveTownMonsters() {
  for (STATUS& unit : reserveUnits()) {
    if (unit.classId < cls::kTownMonsterFirst || unit.classId > cls::kTownMonsterLast) continue;
    if (tst_alive(&unit) != kFallen) continue;
    raiseToLevel(&unit, std::min(unit.level + 1 + Frandom(10), kMaxLevel));
  }
}

}  // namespace

void TimeCount() {
  if (SAVE_JOB) return;
  GFT2 += F30;
  GFT = (GFT + F30) % kFramesPerSecond;
  advancePlayClock();
}

void Set_HeroInfo() {
  // Any other value leaves the scenario as the record has it.
  if (akstart == 1) {
    f_on(flag::kSecondScenario);
    comd.scenario = 1;
  }
  comd.heroClass = comd.heroAnime = comd.scenario ? cls::kVesper : cls::kWren;
}

void applySoundBalances() {
  Snd_SetBgmVolBalance(comd.musicBalance);
  Snd_SetSongVolBalance(comd.musicBalance);
  Snd_SetMsgVolBalance(comd.messageBalance);
  Snd_SetVoiceVolBalance(comd.voiceBalance);
  Snd_SetSeVolBalance(comd.effectBalance);
}

void setSaveData() {
  Set_HeroInfo();
  TownCamera& town = comd.townCameras[0];
  // The cast cuts off the fraction, so 12.9 is stored as 12 and a load puts the leader there.
  town.leaderX = static_cast<std::int16_t>(sceneObjects.Bcp.pos.x);
  town.leaderZ = static_cast<std::int16_t>(sceneObjects.Bcp.pos.z);
  town.leaderFacing = sceneObjects.Bcp.facing;
  // Without a leader the record keeps the name and level it had.
  if (const STATUS* leader = partyLeader()) {
    formatText(comd.leaderName, "%s", leader->name);
    comd.leaderLevel = leader->level;
  }
  comd.chapter = currentChapter();
  comd.endingStage = endingStage();
}

void setLoadData() {
  Set_HeroInfo();
  applySoundBalances();
  // A balance of 6 gives rate 1, and 3 gives one half.
  glSetVolumeRateAtrac3(kMusicChannel, comd.musicBalance / kNeutralBalance);
  BGMplay2(comd.musicNo, comd.musicVolume);
  init_UserButton();
  sceneObjects.Bcp.pos.x = comd.townCameras[0].leaderX;
  sceneObjects.Bcp.pos.z = comd.townCameras[0].leaderZ;
  // The height is not stored. It is looked up from x and z, which must be restored first.
  sceneObjects.Bcp.pos.y = sceneObjects.Bcp.groundY =
      get_hy(sceneObjects.Bcp.pos.x, sceneObjects.Bcp.pos.z, -1);
  reviveTownMonsters();
  off_TownUnitDaedFlg();
  if (comd.scenario) comd.playedSecondScenario = 1;
}

void gainMoney(std::int64_t amount) { comd.money = std::min(comd.money + amount, kMaxMoney); }
