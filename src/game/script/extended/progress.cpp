// The extended operations that record the story's progress, or answer a script's question about it.
#include <algorithm>

#include "game/battle/stage/stage_clear.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/music_flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/campaign/score_lock.h"
#include "game/rules/item/bag.h"
#include "game/script/extended/gifts.h"
#include "game/script/extended/kinds.h"
#include "game/script/new_cycle.h"
#include "game/script/services.h"
#include "game/town/save_screen.h"
#include "game/units/apply_result.h"
#include "game/units/sound.h"
#include "library/pack/streaming_banks.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/draw/windows.h"
#include "shell/game_mode.h"
#include "texts/script_events.h"

namespace {

constexpr int kHardWorldEnemyStep = 100;

// Writes the flag either way, so an answer left from an earlier question cannot linger.
void setFlag(int number, bool on) { on ? f_on(number) : f_off(number); }

// Counts in the current stage, up to 9999, then copies the whole stage over its row in the
// campaign's table, along with anything else that changed in it.
void countClear(ExtendedCall) {
  DUNGEON& stage = comd.currentStage;
  stage.clears = static_cast<std::uint16_t>(std::min(stage.clears + 1, 9999));
  const int row = comd.currentStageRow;
  // A stage without a row in the table keeps its count only in comd.currentStage.
  if (row >= 0 && row < kStageCount) comd.stages[row] = stage;
}

void checkStorage(ExtendedCall) {
  // Full means both lists: a full bag with room left in the warehouse turns the flag off.
  setFlag(flag::kStorageFull, comd.bagCount >= kBagSize && comd.warehouseCount >= kWarehouseSize);
}

void recordNightmouse(ExtendedCall call) {
  // Must be read before addKdat, which records the class and would make every meeting look like a
  // repeat.
  const bool known = getKdat(cls::kNightmouse) >= 0;
  addKdat(cls::kNightmouse);
  // The notice comes once, at the first meeting; a `sub` other than 0 records without a word.
  if (known || call.sub != 0) return;
  showTexts(kBriefNotice, MjColb, text::kNightmouseMet, text::kNightmouseRecruitable);
  SEplay(se::kFanfare);
}

bool foundAllTownSecrets() {
  for (int secret = flag::kTownSecretFirst; secret <= flag::kTownSecretLast; ++secret) {
    if (!f_get(secret)) return false;
  }
  return true;
}

// Sorts the number of map pieces into three flags, of which at most one is on. Five pieces turn on
// kSomeMapPieces and clear the other two; 0, or more than 15, clears all three.
void checkTreasures(ExtendedCall) {
  const int pieces = TreasureMapCheck2();
  setFlag(flag::kFewMapPieces, pieces >= 1 && pieces <= 2);
  setFlag(flag::kSomeMapPieces, pieces >= 3 && pieces <= 7);
  setFlag(flag::kMostMapPieces, pieces >= 8 && pieces <= 15);
  // Only ever turned on here, unlike the three flags above.
  if (foundAllTownSecrets()) f_on(flag::kAllTownSecrets);
  get_TownTeasureFlg();
}

void announceTownsfolk(ExtendedCall) {
  const bool second = f_get(flag::kSecondScenario);
  showTexts(kNotice, MjColb, text::kTownNews, second ? text::kCampHasNews : text::kTownHasNews);
  SEplay(se::kFanfare);
}

void lockScores(ExtendedCall call) { gSetSKeeperDataNotSetFlag(call.sub); }

void openSaveScreen(ExtendedCall) {
  // Done before the mode changes, so that the save data is set by the time the save screen takes
  // over.
  setSaveData();
  YNy = 0;
  Mmode = game_mode::kSaveScreenEntry;
}

void newCycle(ExtendedCall) {
  // Read before GameClear and set again after it, so that the second scenario stays on whatever
  // GameClear does to the flags.
  const bool second = f_get(flag::kSecondScenario);
  GameClear(second);
  if (second) f_on(flag::kSecondScenario);
}

// Swaps the town and scenario flags for those of the hard world and raises the enemy step by 100.
// leaveHardWorld undoes this, so a change here usually needs its counterpart there.
void enterHardWorld() {
  // Notes which side the party came from, and so must run before kSecondScenario is cleared.
  if (f_get(flag::kSecondScenario)) f_on(flag::kHardWorldFromSecondScenario);
  f_off(flag::kMainTown);
  f_off(flag::kSecondScenario);
  f_on(flag::kHardWorldTown);
  f_on(flag::kHardWorld);
  // Both checks pass the class number without its last digit.
  if (Judge_UnitFlg(cls::kVesper / 10) == 1) f_on(flag::kVesperInHardWorld);
  if (Judge_UnitFlg(cls::kLinnet / 10) == 1) f_on(flag::kLinnetInHardWorld);
  // Kept as an offset, not a fixed value: a step of 5 becomes 105 and returns to 5 on leaving.
  comd.enemyStep = static_cast<std::int8_t>(comd.enemyStep + kHardWorldEnemyStep);
  const int row = GetMusicDataListNo(bgm::kHardWorldDefault);
  // Adds the mark to the row's other bits. Music without a row in the list is passed over.
  if (row >= 0 && row < kMusicFlagCount) comd.musicFlags[row] |= kMusicShownMask;
}

void leaveHardWorld() {
  // Reads the note from enterHardWorld, which the loop below erases, so the two cannot change
  // places.
  f_on(f_get(flag::kHardWorldFromSecondScenario) ? flag::kSecondScenario : flag::kMainTown);
  for (const int number : {flag::kHardWorldFromSecondScenario, flag::kHardWorldTown,
                           flag::kVesperInHardWorld, flag::kLinnetInHardWorld, flag::kHardWorld}) {
    f_off(number);
  }
  comd.enemyStep = static_cast<std::int8_t>(comd.enemyStep - kHardWorldEnemyStep);
}

/// Only from outside in and from inside out: a second entry would carry the enemy step past what
/// its byte holds, and a second leave below nought.
void hardWorld(ExtendedCall call) {
  const bool inside = f_get(flag::kHardWorld);
  if (call.sub == 0 && !inside) enterHardWorld();
  if (call.sub != 0 && inside) leaveHardWorld();
}

/// Only a stage that has been cleared before can have an intruder.
void rollIntruder(ExtendedCall) {
  constexpr int kIntruderTable = 2;
  constexpr int kIntruderBank = kIntruderTable + kAnimationBankOffset;
  // Returns before the flag is cleared, so a stage without a clear leaves the earlier answer
  // standing.
  if (comd.currentStage.clears == 0) return;
  f_off(flag::kIntruderComes);
  // Rolls of 0 to 9 out of Frandom(101) bring the intruder, roughly one time in ten, and only
  // while intruders are allowed.
  if (!f_get(flag::kIntrudersAllowed) || Frandom(101) >= 10) return;
  f_on(flag::kIntruderComes);
  VolatileMem_LoadAnime(kIntruderBank, kIntruderTable, "anm1403.dat");
  // The load is waited for here, so that the intruder's animations are not needed before they have
  // arrived.
  VolatileMem_Wait(kIntruderBank);
}

void reviveTownsfolk(ExtendedCall) { off_TownUnitDaedFlg(); }
void winStage(ExtendedCall) { AreaClear(); }
void markMusicHeard(ExtendedCall call) { SetMusicViewFlag2(call.sub); }

// Each name is resolved to its number at compile time; the order of the rows does not matter as
// long as no kind appears twice.
constexpr ExtendedHandler kKinds[] = {
    {"count_clear", countClear},
    {"check_storage", checkStorage},
    {"record_nightmouse", recordNightmouse},
    {"check_treasures", checkTreasures},
    {"announce_townsfolk", announceTownsfolk},
    {"lock_scores", lockScores},
    {"save_screen", openSaveScreen},
    {"new_cycle", newCycle},
    {"hard_world", hardWorld},
    {"roll_intruder", rollIntruder},
    {"revive_townsfolk", reviveTownsfolk},
    {"win_stage", winStage},
    {"mark_music_heard", markMusicHeard},
};

}  // namespace

ExtendedHandlers progressKinds() { return kKinds; }
