/*
 * Decides when achievements are earned and passes them to the store. A constant table pairs each
 * achievement with a measure of the campaign and a goal, and g_rgAchievements holds what is
 * unlocked so far. steamUpdate first delivers the store's callbacks and then calls Update, which
 * requests the stats, waits for onStatsReceived to make them valid, and from then on evaluates the
 * rows that are still locked. Unlocking only marks that a store is needed; StoreStatsIfNecessary
 * sends it at the end of the update. The singletons must exist before steamUpdate is called.
 */
#include "shell/achievements.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/item/bag.h"
#include "platform/singleton.h"
#include "platform/store/cloud_storage.h"
#include "records/ids/flags.h"

namespace STEAM {
namespace {

using Tracker = CSteamAchivement;

/// An achievement is earned once its measure has reached `goal`.
struct Condition {
  // The key under which the store knows the achievement, so it must match the store's spelling
  // exactly.
  const char* apiName;
  std::int64_t (*measure)(const Tracker& tracker, int argument);
  // What it means depends on the measure: a flag's number, a bit, a stage row or a count. Some
  // measures ignore it.
  int argument = 0;
  // The default suits measures that answer yes or no, as true converts to 1.
  std::int64_t goal = 1;
};

// The number of low bits of extraEnemyKills that beatenAll wants set.
constexpr int kSpecialEnemies = 26;
constexpr int kExtraStageRow = 202;
// Where the finest sword lies in the item collection.
constexpr int kTorvelinPlace = 39;

std::int64_t gameFlag(const Tracker&, int number) { return f_get(number); }
// Counts only while the second scenario's flag is off; secondStoryFlag is its counterpart.
std::int64_t mainStoryFlag(const Tracker&, int number) {
  return !f_get(flag::kSecondScenario) && f_get(number);
}
std::int64_t secondStoryFlag(const Tracker&, int number) {
  return f_get(flag::kSecondScenario) && f_get(number);
}
// Reads a bit kept by the tracker itself, for events that are reported to it and not looked up in
// the campaign.
std::int64_t reported(const Tracker& tracker, int bit) { return tracker.isFlag(bit); }
std::int64_t clearRate(const Tracker&, int) { return DungeonClearRate(); }
// The argument is an index into comd.stages.
std::int64_t stageClears(const Tracker&, int row) { return comd.stages[row].clears; }
// The shift binds tighter than the mask: for bit 6, a value of 0x40 becomes 1.
std::int64_t beaten(const Tracker&, int bit) { return comd.extraEnemyKills >> bit & 1; }
// Masks two neighbouring bits, so either is enough for a goal of 1. With bit 2, a value of 8 gives
// 2, which also reaches it.
std::int64_t beatenOrNext(const Tracker&, int bit) { return comd.extraEnemyKills >> bit & 3; }
// For 26 the mask is 0x3FFFFFF, and bits above it do not matter. The count must stay below 32, the
// width of the shifted value.
std::int64_t beatenAll(const Tracker&, int count) {
  const std::uint32_t all = (1U << count) - 1;
  return (comd.extraEnemyKills & all) == all;
}
std::int64_t hasTorvelin(const Tracker&, int) {
  return comd.itemCollection[kCategorySword][kTorvelinPlace];
}

// The field is a template argument, so each one gets a plain function of its own that fits
// Condition::measure.
template <auto field>
std::int64_t score(const Tracker&, int) {
  return comd.*field;
}

// Adds up the units of activeUnits() as they are now, so the sum can fall again; an unlocked
// achievement stays unlocked all the same.
std::int64_t levelSum(const Tracker&, int) {
  int sum = 0;
  for (const STATUS& unit : activeUnits()) sum += unit.level;
  return sum;
}

// The highest count of a single unit, not the sum; 0 when there are no units.
std::int64_t mostCrimes(const Tracker&, int) {
  int most = 0;
  for (const STATUS& unit : activeUnits()) most = std::max<int>(most, unit.crimes);
  return most;
}

/// In the order of the ids.
constexpr Condition kConditions[] = {
    {"ACH_EPISODE_01_CLEARED_BRASK", mainStoryFlag, flag::chapterFinished(1)},
    {"ACH_EPISODE_05_CLEARED_BRASK", mainStoryFlag, flag::chapterFinished(5)},
    {"ACH_EPISODE_10_CLEARED_BRASK", mainStoryFlag, flag::chapterFinished(10)},
    {"ACH_EPISODE_LAST_CLEARED_BRASK", mainStoryFlag, flag::chapterFinished(13)},
    {"ACH_EPISODE_01_CLEARED_ORIM", secondStoryFlag, flag::secondChapterFinished(1)},
    {"ACH_EPISODE_04_CLEARED_ORIM", gameFlag, flag::secondChapterFinished(4)},
    {"ACH_BACK_STAGE_OPEN", gameFlag, flag::kHiddenStagesEnabled},
    {"ACH_BACK_STAGE_CLEAR_20", clearRate, 0, 20},
    {"ACH_BACK_STAGE_CLEAR_50", clearRate, 0, 50},
    {"ACH_BACK_STAGE_CLEAR_100", clearRate, 0, 100},
    {"ACH_EXSTAGE_CLEARED", stageClears, kExtraStageRow},
    {"ACH_WIN_PELUN", beaten, 6},
    {"ACH_WIN_VORTEN", beaten, 22},
    {"ACH_WIN_DALMOR", beaten, 7},
    {"ACH_WIN_PROTYPE_DALMOR", beaten, 8},
    {"ACH_WIN_FELDRIK", beaten, 9},
    {"ACH_WIN_SOLANE", beaten, 10},
    {"ACH_WIN_QUESTRA", beaten, 11},
    {"ACH_WIN_MIRETH", beaten, 12},
    {"ACH_WIN_KORVAS", beaten, 25},
    {"ACH_WIN_HOLVEN", beaten, 14},
    {"ACH_WIN_RIKTU", gameFlag, flag::kChallengeThreeDone},
    {"ACH_WIN_ZUMR", beaten, 15},
    {"ACH_WIN_TOLMAR_X", beaten, 20},
    {"ACH_WIN_EX_ALL", beatenAll, kSpecialEnemies},
    {"ACH_WIN_VAULTLORD", beatenOrNext, 2},
    {"ACH_ATTACK_100000_DAMAGE", score<&Campaign::bestHitDamage>, 0, 100'000},
    {"ACH_ATTACK_1MILLION_DAMAGE", score<&Campaign::bestHitDamage>, 0, 1'000'000},
    {"ACH_ATTACK_10MILLION_DAMAGE", score<&Campaign::bestHitDamage>, 0, 10'000'000},
    {"ACH_ATTACK_100MILLION_DAMAGE", score<&Campaign::bestHitDamage>, 0, 100'000'000},
    {"ACH_KILL_ENEMY100", score<&Campaign::totalKills>, 0, 100},
    {"ACH_KILL_ENEMY1000", score<&Campaign::totalKills>, 0, 1000},
    {"ACH_GET_1MILLION_HL", score<&Campaign::money>, 0, 1'000'000},
    {"ACH_GET_SUPERBONUS_HL", score<&Campaign::battleMoney>, 0, 10'000'000},
    {"ACH_MAXLEVEL_100", score<&Campaign::bestLevel>, 0, 100},
    {"ACH_MAXLEVEL_1000", score<&Campaign::bestLevel>, 0, 1000},
    {"ACH_MAXLEVEL_9999", score<&Campaign::bestLevel>, 0, 9999},
    {"ACH_LEVELSUM_5000", levelSum, 0, 5000},
    {"ACH_LEVELSUM_10000", levelSum, 0, 10'000},
    {"ACH_REINCARNATION_FIRST", score<&Campaign::bestReincarnations>},
    {"ACH_REINCARNATION_10TIMES", score<&Campaign::bestReincarnations>, 0, 10},
    {"ACH_GET_TORVELIN", hasTorvelin},
    {"ACH_MACHANGE_FIRST", reported, kMonsterBecameWeapon},
    {"ACH_MACHANGE_2_OPEN", gameFlag, flag::kMonsterChangeTaught},
    {"ACH_PETA_MAGIC_FIRST", reported, kCastGreatestSpell},
    {"ACH_ED_SELV", gameFlag, flag::kTrueEnding},
    {"ACH_ED_ORIM", gameFlag, flag::kVesperEnding},
    {"ACH_ED_KORVAS", gameFlag, flag::kEarlyEnding},
    {"ACH_SYURA_OPEN", gameFlag, flag::kHardWorldTown},
    {"ACH_WIN_PIRATE_FIRST", reported, kBeatPirates},
    {"ACH_ED_TAVRINE_1", gameFlag, flag::kRivalEndingFirst},
    {"ACH_ED_TAVRINE_2", gameFlag, flag::kRivalEndingSecond},
    {"ACH_ED_WREK", gameFlag, flag::kBrambleEnding},
    {"ACH_TRIAL_FIRST", reported, kStoodTrial},
    {"ACH_CRIMINAL_RECORD_99", mostCrimes, 0, 99},
};
// An id is an index into the table, so a row without an id, or an id without a row, must not
// compile.
static_assert(std::size(kConditions) == kAchievementCount);

// Fills in only the id and the store's key. The other fields stay zero, which means locked, until
// onStatsReceived brings the names and the state.
constexpr AchievementTable lockedAchievements() {
  AchievementTable table{};
  for (int id = 0; id < kAchievementCount; ++id) table[id] = {id, kConditions[id].apiName};
  return table;
}

}  // namespace

// Built at compile time, so it is ready before any constructor of another global runs.
constinit AchievementTable g_rgAchievements = lockedAchievements();

// Takes the services from store::context() once and keeps them, so the store has to be started
// before this object is created. Missing services leave null pointers and a game id of 0.
CSteamAchivement::CSteamAchivement()
    : gameId_(store::context().utils ? store::context().utils->appId() : 0),
      user_(store::context().user),
      stats_(store::context().userStats) {}

void CSteamAchivement::Update() {
  // Asks again on every update until the request is accepted. Without a store or a user it counts
  // as done, so that it is not tried for ever.
  if (!statsRequested_) statsRequested_ = !stats_ || !user_ || stats_->requestStats();
  // Until the store has answered, the table does not know what was unlocked in earlier sessions.
  // The return also protects the calls below from a null stats_, since onStatsReceived sets
  // statsValid_ only when there is one.
  if (!statsValid_) return;

  // A reset takes the place of the evaluation for this update. From the next one on, whatever the
  // campaign still satisfies is unlocked again.
  if (resetRequested_) {
    clearAll();
  } else {
    for (Achievement_t& achievement : g_rgAchievements) EvaluateAchievement(achievement);
  }
  StoreStatsIfNecessary();
}

// The mark is cleared only when the store accepts the request; otherwise the next update tries
// again.
void CSteamAchivement::StoreStatsIfNecessary() {
  if (storeNeeded_) storeNeeded_ = !stats_->storeStats();
}

// An achieved row is not measured again, so it stays unlocked when its measure drops, as money
// does when it is spent.
void CSteamAchivement::EvaluateAchievement(Achievement_t& achievement) {
  if (!achievement.achieved && isEarned(achievement.id)) UnlockAchievement(achievement);
}

void CSteamAchivement::UnlockAchievement(Achievement_t& achievement) {
  achievement.achieved = true;
  achievement.icon = 0;
  // The row is already marked above, so it is not evaluated again. If the store has the
  // achievement too, there is nothing to send.
  if (!stats_ || stats_->isAchieved(achievement.apiName)) return;
  stats_->setAchieved(achievement.apiName);
  storeNeeded_ = true;
}

bool CSteamAchivement::isEarned(int id) const {
  if (id < 0 || id >= kAchievementCount) return false;
  const Condition& condition = kConditions[id];
  // For example, 999 kills miss a goal of 1000 and the next one reaches it.
  return condition.measure(*this, condition.argument) >= condition.goal;
}

// Uses stats_ without a check, so it must run only after statsValid_ is set, as it does from
// Update. The store forgets the achievements for good only with the storeStats call that
// storeNeeded_ brings about.
void CSteamAchivement::clearAll() {
  for (Achievement_t& achievement : g_rgAchievements) {
    stats_->clearAchieved(achievement.apiName);
    achievement.achieved = false;
  }
  err_printf("Achivement All Reset!\n");
  resetRequested_ = false;
  storeNeeded_ = true;
}

void CSteamAchivement::onStatsReceived(UserStatsReceived_t* event) {
  // Callbacks may concern another game, so each handler compares the id first.
  if (!stats_ || event->gameId != gameId_) return;
  if (event->result != store::Result::kOk) {
    err_printf("RequestStats - failed, %d\n", static_cast<int>(event->result));
    return;
  }
  err_printf("Received stats and achievements from Steam\n");
  statsValid_ = true;
  for (Achievement_t& row : g_rgAchievements) {
    // The store's answer replaces the local state, in both directions.
    row.achieved = stats_->isAchieved(row.apiName);
    // snprintf cuts a text that is too long for the field and still ends it with a zero.
    std::snprintf(row.name, sizeof row.name, "%s", stats_->displayAttribute(row.apiName, "name"));
    std::snprintf(row.description, sizeof row.description, "%s",
                  stats_->displayAttribute(row.apiName, "desc"));
  }
}

void CSteamAchivement::onStatsStored(UserStatsStored_t* event) {
  if (event->gameId != gameId_) return;
  if (event->result == store::Result::kOk) {
    err_printf("StoreStats - success\n");
  } else if (event->result == store::Result::kNotValid) {
    err_printf("StoreStats - some failed to validate\n");
    // Some values were refused, so the table may differ from what the store holds. A made-up event
    // with this game's id sends the rows through onStatsReceived, which reads them all again.
    UserStatsReceived_t reread = {gameId_, store::Result::kOk};
    onStatsReceived(&reread);
  } else {
    err_printf("StoreStats - failed, %d\n", static_cast<int>(event->result));
  }
}

void CSteamAchivement::onAchievementStored(UserAchievementStored_t* event) {
  if (event->gameId != gameId_) return;
  // A maximum of 0 marks a full unlock; other values report progress towards one.
  if (event->maxProgress == 0) {
    err_printf("Achievement '%s' unlocked!", event->name);
  } else {
    err_printf("Achievement '%s' progress callback, (%d,%d)\n", event->name,
               static_cast<int>(event->progress), static_cast<int>(event->maxProgress));
  }
}

bool steamInit() { return SteamAPI_Init(); }

void steamTerm() { SteamAPI_Shutdown(); }

// Must follow a successful steamInit, as the tracker's constructor already asks for the store's
// services.
void steamInitClass() {
  createSingleton<CSteamAchivement>("CSteamAchivement");
  createSingleton<CSteamRemoteStorage>("CSteamRemoteStorage");
}

void steamTermClass() {
  releaseSingleton<CSteamAchivement>("CSteamAchivement");
  releaseSingleton<CSteamRemoteStorage>("CSteamRemoteStorage");
}

void steamUpdate() {
  // The callbacks come first, so stats that arrive now are evaluated in the same update.
  SteamAPI_RunCallbacks();
  Tracker::s_singleton->Update();
}

}  // namespace STEAM
