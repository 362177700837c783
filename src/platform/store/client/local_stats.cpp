#include "platform/store/client/local_stats.h"

#include <cerrno>
#include <sstream>
#include <utility>

#include "platform/log.h"
#include "platform/plain_file.h"
#include "platform/replace_file.h"
#include "platform/store/client/achievement_catalogue.h"

namespace store {

bool LocalStats::requestStats() {
  stored_.clear();
  std::string text;
  const bool read = readPlainFile(file_.c_str(), text);
  const int reason = errno;
  std::istringstream names(text);
  for (std::string name; names >> name;) stored_.insert(name);
  achieved_ = stored_;

  // A file that is there but cannot be read must not be overwritten with nothing.
  loaded_ = read || reason == ENOENT;
  if (!loaded_) err_printf("Cannot read %s: %s\n", file_.c_str(), openFailure(reason));
  answers_.emplace_back(UserStatsReceived_t{gameId_, loaded_ ? Result::kOk : Result::kFailed});
  return true;
}

bool LocalStats::storeStats() {
  if (!loaded_) return false;
  std::string text;
  for (const std::string& name : achieved_) text += name + '\n';
  const bool written = replaceFile(file_, bytesAt(text.data(), text.size()));
  answers_.emplace_back(UserStatsStored_t{gameId_, written ? Result::kOk : Result::kFailed});
  if (!written) return true;

  for (const std::string& name : achieved_) {
    if (!stored_.contains(name)) announceUnlock(name);
  }
  stored_ = achieved_;
  return true;
}

void LocalStats::announceUnlock(const std::string& name) {
  UserAchievementStored_t unlock{.gameId = gameId_};
  name.copy(unlock.name, sizeof unlock.name - 1);
  answers_.emplace_back(unlock);
}

const char* LocalStats::displayAttribute(const char* name, const char* key) {
  const CatalogueEntry* entry = findInCatalogue(name);
  if (!entry) return "";
  const std::string_view attribute = key;
  return attribute == "name" ? entry->name : attribute == "desc" ? entry->description : "";
}

std::vector<LocalStats::Answer> LocalStats::takeAnswers() { return std::exchange(answers_, {}); }

}  // namespace store
