// With PLAY_CAMPAIGN_DUMP naming a folder, every scenario leaves the campaign record there as its
// end left it, byte for byte, in <suite>.<scenario>.campaign ('/' of a parameter becomes '_'). Two
// builds that play the same steps must leave the same files: scripts/compare-campaigns checks that.
//
// The file stands alone, so that it can be copied into an older checkout to compare against.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "game/rules/campaign/campaign.h"

namespace {

class CampaignDump : public testing::EmptyTestEventListener {
 public:
  explicit CampaignDump(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Runs after the scenario's fixture is gone, so after the game has shut down.
  void OnTestEnd(const testing::TestInfo& scenario) override {
    std::string name = std::string(scenario.test_suite_name()) + '.' + scenario.name();
    std::replace(name.begin(), name.end(), '/', '_');
    const std::filesystem::path file = folder_ / (name + ".campaign");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&comd), sizeof comd);
    out.close();
    if (!out) std::fprintf(stderr, "cannot write the campaign record to %s\n", file.c_str());
  }

 private:
  std::filesystem::path folder_;
};

const bool kDumpsCampaigns = [] {
  const char* folder = std::getenv("PLAY_CAMPAIGN_DUMP");
  if (!folder || !*folder) return false;
  std::filesystem::create_directories(folder);
  // The listener list owns what is appended to it.
  testing::UnitTest::GetInstance()->listeners().Append(new CampaignDump(folder));
  return true;
}();

}  // namespace
