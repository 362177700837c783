// The 55 achievements, and the store's per-frame service. Every frame each achievement that is
// still locked is judged against the campaign; one whose condition holds is unlocked and stored.
// The condition flags that the battle reports are kept here, in shell/achievements.cpp; the
// conditions, which read the campaign, and the store's service are in app/achievements.cpp.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "platform/store/client/steam_api.h"

namespace STEAM {

inline constexpr int kAchievementCount = 55;

/// The events that battle reports through setFlag, since the campaign keeps no trace of them.
enum ConditionFlag : int { kMonsterBecameWeapon, kCastGreatestSpell, kBeatPirates, kStoodTrial };

struct Achievement_t {
  std::int32_t id;
  const char* apiName;
  char name[128] = {};
  char description[256] = {};
  bool achieved = false;
  std::int32_t icon = 0;
};

/// In the order of their ids.
using AchievementTable = std::array<Achievement_t, kAchievementCount>;
extern AchievementTable g_rgAchievements;

class CSteamAchivement {
 public:
  static inline CSteamAchivement* s_singleton = nullptr;

  CSteamAchivement();

  void Update();
  void setFlag(int bit, bool on);
  bool isFlag(int bit) const;
  /// Has the next Update lock every achievement again.
  void ResetAchivement() { resetRequested_ = true; }
  void StoreStatsIfNecessary();
  void EvaluateAchievement(Achievement_t& achievement);
  void UnlockAchievement(Achievement_t& achievement);

 private:
  bool isEarned(int id) const;
  void clearAll();
  void onStatsReceived(UserStatsReceived_t* event);
  void onStatsStored(UserStatsStored_t* event);
  void onAchievementStored(UserAchievementStored_t* event);

  template <typename Event>
  using Callback = store::Callback<CSteamAchivement, Event>;
  Callback<UserStatsReceived_t> statsReceived_{this, &CSteamAchivement::onStatsReceived};
  Callback<UserStatsStored_t> statsStored_{this, &CSteamAchivement::onStatsStored};
  Callback<UserAchievementStored_t> achievementStored_{this,
                                                       &CSteamAchivement::onAchievementStored};
  std::uint64_t gameId_;
  store::User* user_;
  store::UserStats* stats_;
  bool statsRequested_ = false;
  bool statsValid_ = false;
  bool storeNeeded_ = false;
  bool resetRequested_ = false;
  unsigned char conditionFlags_[16] = {};
};

/// Sets a condition flag, if the tracker exists.
void reportEvent(ConditionFlag event);

bool steamInit();
void steamTerm();
/// Create and release the tracker and the cloud storage.
void steamInitClass();
void steamTermClass();
/// Delivers the store's callbacks and updates the tracker.
void steamUpdate();

}  // namespace STEAM
