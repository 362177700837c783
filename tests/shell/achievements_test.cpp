/*
 * Plays a campaign with several goals already met against a fake statistics service that keeps the
 * names in a set. The tracker must hold back until the service has answered, then unlock and
 * store. The service is reached through a global context that points at the test's own locals, so
 * the context is emptied before they go.
 */
#include "shell/achievements.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"

namespace {

using Names = std::set<std::string>;

struct FakeStats : store::UserStats {
  bool requestStats() override { return true; }
  bool isAchieved(const char* name) override { return achieved.contains(name); }
  void setAchieved(const char* name) override { achieved.insert(name); }
  void clearAchieved(const char* name) override { achieved.erase(name); }
  // Refuses the first call and accepts from the second on.
  bool storeStats() override { return ++stores > 1; }
  const char* displayAttribute(const char* name, const char*) override { return name; }

  Names achieved;
  int stores = 0;  ///< The first is refused.
};

TEST(Achievements, UnlockOnceTheStatsAreInAndAreStoredUntilAccepted) {
  FakeStats stats;
  store::User user;
  store::context() = {.user = &user, .userStats = &stats};
  STEAM::CSteamAchivement tracker;
  comd = {};
  comd.money = 1'000'000;
  comd.totalKills = 999;
  comd.extraEnemyKills = 1 << 3;
  f_on(199);
  f_on(5099);
  tracker.setFlag(3, true);

  // The goals are met, but without the service's answer nothing may be unlocked.
  tracker.Update();
  EXPECT_EQ(stats.achieved, Names{});

  UserStatsReceived_t answer = {0, store::Result::kOk};
  store::dispatch(UserStatsReceived_t::kCallbackId, &answer);
  for (int frame = 0; frame < 5; ++frame) tracker.Update();
  EXPECT_EQ(stats.achieved, (Names{"ACH_GET_1MILLION_HL", "ACH_KILL_ENEMY100", "ACH_WIN_VAULTLORD",
                                   "ACH_EPISODE_01_CLEARED_BRASK", "ACH_TRIAL_FIRST"}));
  // Five updates make two stores: one refused, one accepted, then none.
  EXPECT_EQ(stats.stores, 2);

  tracker.ResetAchivement();
  tracker.Update();
  EXPECT_EQ(stats.achieved, Names{});
  store::context() = {};
  comd = {};
}

}  // namespace
