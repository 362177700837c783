// Achievements kept in a text file of the local disk, one API name a line.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/client/steam_api.h"

namespace store {

class LocalStats final : public UserStats {
 public:
  using Answer = std::variant<UserStatsReceived_t, UserStatsStored_t, UserAchievementStored_t>;

  LocalStats(std::filesystem::path file, std::uint64_t gameId)
      : file_(std::move(file)), gameId_(gameId) {}

  bool requestStats() override;
  bool isAchieved(const char* name) override { return achieved_.contains(name); }
  void setAchieved(const char* name) override { achieved_.insert(name); }
  void clearAchieved(const char* name) override { achieved_.erase(name); }
  bool storeStats() override;
  const char* displayAttribute(const char* name, const char* key) override;

  /// The answers to the requests made since the last call.
  std::vector<Answer> takeAnswers();

 private:
  void announceUnlock(const std::string& name);

  std::filesystem::path file_;
  std::uint64_t gameId_;
  bool loaded_ = false;
  std::set<std::string> achieved_;
  std::set<std::string> stored_;
  std::vector<Answer> answers_;
};

}  // namespace store
