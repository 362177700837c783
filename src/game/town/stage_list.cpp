/*
 * Filters the campaign's stage table down to what the open gate offers. Both lists go through
 * isOffered(), which needs the stage's unlock flag to be on and then applies the rule of the gate
 * that Dtype names. Dungeons_Set() refreshes the guests' flags through Set_DlcDungeons() before it
 * reads them, so call it before stagesOfArea(), which doesn't.
 */
#include "game/town/stage_list.h"

#include <algorithm>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/tables.h"
#include "records/ids/class_lists.h"
#include "records/ids/flags.h"
#include "records/ids/stages.h"

namespace {

/// The story's gate lists the stages whose unlock flag is this or more, the other this or less.
constexpr int kGateDivide = 3000;
constexpr int kFirstSecondScenarioStage = 1400;
constexpr int kLastSecondScenarioStage = 1800;

// 1400 / 100 - 1 makes area 13, which ids 1400 to 1499 share.
int areaOf(const DUNGEON& stage) { return stage.id / 100 - 1; }

/// 0 for a stage that is not there.
int unlockFlagOf(const DUNGEON& stage) {
  const stcDungeonDat* row = stage.present ? DUNGEONgetAD(stage.id) : nullptr;
  return row ? row->unlockFlag : 0;
}

bool suitsStoryGate(const DUNGEON& candidate) {
  if (!f_get(flag::kHardWorld)) return candidate.id != stage::kHardWorldGate;
  // In the hard world a main story stage must have been cleared already; later ids pass as they
  // are.
  return candidate.id > stage::kMainStoryLast || candidate.clears != 0;
}

bool suitsScenario(const DUNGEON& stage) {
  const bool isSecond =
      stage.id >= kFirstSecondScenarioStage && stage.id <= kLastSecondScenarioStage;
  return isSecond == (comd.scenario != 0);
}

bool isOffered(const DUNGEON& stage) {
  const int unlockFlag = unlockFlagOf(stage);
  // 0 means that there is no flag to ask about, so such a stage stays hidden.
  if (unlockFlag == 0 || !f_get(unlockFlag)) return false;
  return Dtype == 0 ? unlockFlag >= kGateDivide && suitsStoryGate(stage)
                    : unlockFlag <= kGateDivide && suitsScenario(stage);
}

}  // namespace

std::vector<int> Dungeons_Set() {
  Set_DlcDungeons();
  std::vector<int> areas;
  for (const DUNGEON& stage : comd.stages) {
    // Offered stages in areas 0, 2 and 0 give {0, 2}: an area is listed once, where it first
    // appears.
    if (isOffered(stage) && std::ranges::count(areas, areaOf(stage)) == 0)
      areas.push_back(areaOf(stage));
  }
  return areas;
}

std::vector<int> stagesOfArea(int area) {
  std::vector<int> rows;
  for (int row = 0; row < kStageCount; ++row) {
    if (isOffered(comd.stages[row]) && areaOf(comd.stages[row]) == area) rows.push_back(row);
  }
  return rows;
}

void Set_DlcDungeons() {
  for (const DUNGEON& row : comd.stages) {
    const bool isAdditional = row.id >= stage::kAdditionalFirst && row.id <= stage::kAdditionalLast;
    const int unlockFlag = isAdditional ? unlockFlagOf(row) : 0;
    if (unlockFlag == 0) continue;
    if (!f_get(flag::kSideTownB) && Judge_DlcChrDat(row.id)) {
      f_on(unlockFlag);
    } else {
      // This also closes a stage that an earlier call opened, for instance when the roster has
      // filled up since.
      f_off(unlockFlag);
    }
  }
}

int Judge_DlcChrDat(int stageId) {
  const int index = stageId - stage::kGuestFirst;
  if (index < 0 || index >= std::ssize(cls::kGuestOfStage) ||
      JudgeGetJob(cls::kGuestOfStage[index]))
    return 0;
  // A full roster shuts a guest out unless JudgeGetJob_() holds for the class.
  const bool hasRoom = comd.activeCount + comd.reserveCount < kRosterSize;
  return (JudgeGetJob_(cls::kGuestOfStage[index]) || hasRoom) && comd.scenario == 0;
}
