/*
 * Carries a finished game over into its next cycle. GameClear drives the steps: it decides whether
 * the second scenario is offered, reduces the flags to the lasting ones, heals and recasts the
 * party, clears the cycle's records and sets the flags of the new cycle. The order matters,
 * because several steps read what a later one changes.
 */
#include "game/script/new_cycle.h"

#include <algorithm>
#include <bitset>
#include <cstdio>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/combat/result.h"
#include "game/rules/unit/joining.h"
#include "game/units/apply_result.h"
#include "library/sound/front_end.h"
#include "records/ids/class_lists.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "shell/text/program_text.h"
#include "texts/script.h"
#include "ui/name_language.h"

namespace {

using namespace cls;
using Flags = std::bitset<flag::kCount>;

constexpr int kMaxClears = 99;

/// After one of these the second scenario is not offered.
constexpr int kOtherEndings[] = {flag::kFennEnding,   flag::kEarlyEnding,   flag::kDarkEnding,
                                 flag::kVesperEnding, flag::kDarkestEnding, flag::kTrueEnding};

constexpr int kKeptFlags[] = {flag::kLessonsSkipped,      flag::kStoryMastered,
                              flag::kMainStoryCleared,    flag::kFennEndingSeen,
                              flag::kExtraNameCharacters, flag::kMonsterWeaponsEnabled,
                              flag::kLastingStoryMark,    flag::kAllTownSecrets};

constexpr int kHiddenStageFlags[] = {flag::kHiddenStagesIntroSeen, flag::kStarterHiddenStageA,
                                     flag::kHiddenStagesEnabled, flag::kStarterHiddenStageB};

// Every flag goes off here, so whatever should outlast the cycle must be put back from the
// returned copy.
Flags takeAllFlags() {
  Flags flags;
  for (int number = 0; number < flag::kCount; ++number) {
    flags[static_cast<std::size_t>(number)] = f_get(number);
    f_off(number);
  }
  return flags;
}

/// Returns how many of them were on.
int restoreFlags(const Flags& before, int first, int last) {
  int count = 0;
  for (int number = first; number <= last; ++number) {
    if (!before[static_cast<std::size_t>(number)]) continue;
    f_on(number);
    ++count;
  }
  return count;
}

void keepLastingFlags() {
  const Flags before = takeAllFlags();
  for (const int number : kKeptFlags) restoreFlags(before, number, number);
  restoreFlags(before, flag::kEventItemFirst, flag::kEventItemLastKept);
  restoreFlags(before, flag::kTownSecretFirst, flag::kTownSecretLast);
  // The marks for the map are worked out from the pieces that come back, not copied from the old
  // flags.
  const int pieces = restoreFlags(before, flag::kMapPieceFirst, flag::kMapPieceLast);
  if (pieces > 0) f_on(flag::kAnyMapPiece);
  if (pieces == flag::kMapPieceLast - flag::kMapPieceBase) {
    f_on(flag::kWholeMapTalkSeen);
    f_on(flag::kWholeMap);
  }
  // One flag stands for the group: if it was on, all four go on, even those that were off before.
  if (before[flag::kHiddenStagesEnabled]) std::ranges::for_each(kHiddenStageFlags, f_on);
}

// Has to run after keepLastingFlags, which would switch these off again.
void setFlagsOfNewCycle() {
  f_on(flag::kLaterCycle);
  f_on(flag::kNewCycleStarted);
  f_on(flag::kShortTowerReach);
  f_on(flag::kAssemblyIntroSeen);
  for (int number = flag::kFacilityIntroFirst; number <= flag::kFacilityIntroLast;
       number += flag::kFacilityIntroStep) {
    f_on(number);
  }
  if (bNewScenario) f_on(flag::kSecondScenarioOffered);
  for (int i = 0; i < std::ssize(kFamilyOfBill); ++i) {
    if (getKdat(kFamilyOfBill[i]) != -1) f_on(flag::kFamilyOpenedFirst + i);
  }
  f_on(Snd_GetLanguage() == 0 ? flag::kVoiceModeZero : flag::kVoiceModeOne);
}

// The title is cut to the size of its field, and nothing happens if the character is not found.
void giveTitle(int classId, int textId) {
  STATUS* unit = findActiveUnit(classId);
  if (!unit) return;
  std::snprintf(unit->title, sizeof unit->title, "%s", GetInProgramText(textId));
  LANGUAGE_CONVERSION::setTitle(0, unit);
}

void sendToReserve(int classId) {
  // leave_char takes a roster slot, which is the distance of the found record from the roster's
  // start.
  if (const STATUS* unit = findActiveUnit(classId))
    leave_char(static_cast<int>(unit - comd.roster));
}

// The spared class is skipped only among the story characters; the guests all go.
void dismissCast(int sparedClass) {
  for (const int classId : kStoryCharacters) {
    if (classId != sparedClass) sendToReserve(classId);
  }
  for (int guest = kGuestFirst; guest <= kGuestLast; guest += kGuestStep) sendToReserve(guest);
}

void clearRecordsOfCycle() {
  comd.allyKills = comd.cycleKills = comd.cycleAllyKills = 0;
  comd.overLimit = 0;
  comd.battlesByForce = 0;
  for (DUNGEON& stage : comd.stages) {
    // Only the counters of stages that are present are cleared; the stages themselves stay.
    if (stage.present) stage.clears = stage.enemiesDefeated = 0;
  }
  std::ranges::fill(comd.guestVisits, 0);
  std::ranges::fill(comd.secondListSessions, 0);
  comd.secondListCountA = comd.secondListCountB = comd.secondListCountC = 0;
  comd.enemyStep = 0;
  comd.senateStanding = 0;
}

}  // namespace

// GameClear asks for the followers only at the first clear, so later main-story cycles bring in
// just Wren and Isolde.
void recastForMainStory(bool withFollowers) {
  dismissCast(0);
  come_charNo(kWren);
  come_charNo(kIsolde);
  if (!withFollowers) return;
  for (const int classId : {kWatchman, kKindler, kHerbalist}) come_charNo(classId);
}

void recastForSecondScenario() {
  sendToReserve(kWren);
  sendToReserve(kIsolde);
  // Vesper is spared here, so a Vesper already in the party is not sent away before being called
  // in.
  dismissCast(kVesper);
  come_charNo(kVesper);
}

void GameClear(int scenario) {
  // This must be read before keepLastingFlags clears the flags. An earlier offer stands; otherwise
  // one of the other endings is enough to prevent it.
  bNewScenario = f_get(flag::kSecondScenarioOffered) || std::ranges::none_of(kOtherEndings, f_get);
  keepLastingFlags();
  all_heal();
  // The titles come before the recast, which may send their bearers to the reserve.
  giveTitle(kWren, text::kTitleOfVictoriousHero);
  giveTitle(kTobin, text::kTitleOfVictoriousFriend);
  // The clear count is read before it goes up, so 0 here means the first clear. Any scenario other
  // than 0 leads to the second one's cast.
  scenario != 0 ? recastForSecondScenario() : recastForMainStory(comd.gameClears == 0);
  clearRecordsOfCycle();
  // The count stops at 99.
  if (comd.gameClears < kMaxClears) ++comd.gameClears;
  setFlagsOfNewCycle();
}
