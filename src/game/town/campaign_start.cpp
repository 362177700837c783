/*
 * Brings comd into a playable state in one of three ways: a fresh scenario, a record that was just
 * loaded, or plain defaults. A loaded record is checked first and then fitted to the running game:
 * its voices, its resume flag and the current stage table. All three ways go through
 * first_loadingVM and give up when it fails.
 */
#include "game/town/campaign_start.h"

#include <algorithm>
#include <span>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/kept_options.h"
#include "game/rules/campaign/validation.h"
#include "game/rules/item/collection.h"
#include "game/rules/tables.h"
#include "game/script/script.h"
#include "game/town/title.h"
#include "game/units/apply_result.h"
#include "library/pack/volatile_region.h"
#include "library/sound/front_end.h"
#include "platform/log.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/stages.h"
#include "shell/data/boot_data.h"
#include "shell/debug_switches.h"
#include "shell/game_config.h"
#include "shell/user_buttons.h"
#include "shell/voice_mode.h"
#include "ui/save/save_menu.h"

namespace {

constexpr int kFirstChapter = 1;
constexpr int kSecondScenarioChapter = 17;
constexpr int kStartingUnitsCollected = 2;

void adoptSavedVoices() {
  // The saved mode is taken out first, because the record is then overwritten with the language in
  // use.
  if (const int saved = comd.voiceMode; saved != Snd_GetInfoLanguage()) {
    // The switch only happens when it changes the record.
    comd.voiceMode = Snd_GetInfoLanguage();
    switchVoices(saved);
  }
  gameConfig().setVoiceLanguage(get_UsaVoiceMode() != 0);
}

// Leaves at most one flag of the range set. The last camp counts as the second; a stage outside
// the four camps leaves them all off.
void flagResumeStage() {
  for (int n = flag::kResumeStageFirst; n <= flag::kResumeStageLast; ++n) f_off(n);
  const int id =
      comd.currentStage.id == stage::kCampLast ? stage::kCampSecond : comd.currentStage.id;
  if (id >= stage::kCampFirst && id <= stage::kCampFourth) {
    // Flags and camps run in parallel: the third camp sets the third flag.
    f_on(flag::kResumeStageFirst + id - stage::kCampFirst);
  }
}

void grantReturningPlayersClass() {
  if (isMor1SaveExist) addKdat(cls::kWayfarer);
}

}  // namespace

void startNewCampaign() {
  sDrawLoadingStart();
  script.loadChapter(akstart == 1 ? kSecondScenarioChapter : kFirstChapter);
  if (!first_loadingVM()) return;

  resetCampaignButOptions(akstart == 1);
  init_UserButton();
  MUGEN = 0;
  // Must follow the reset, since it enters the equipment that the roster holds at this point.
  for (const STATUS& unit : std::span(comd.roster).first(kStartingUnitsCollected)) {
    for (const ITEM& item : unit.equipment) gSetItemCollectionData(&item);
  }
  grantReturningPlayersClass();
  sDrawLoadingEnd();
}

bool resumeLoadedCampaign() {
  if (!first_loadingVM()) return false;
  const NSavedata::SlotName loaded(NSavedata::saveMenu().actedSlot);
  // Checked before the music stops or a chapter loads, so a refused record leaves these as they
  // were.
  if (!validateCampaign(comd, loaded)) {
    err_printf("%s holds a unit or an item that cannot be\n", static_cast<const char*>(loaded));
    return false;
  }
  SndBgm_Stop();
  script.loadChapter(comd.chapter);
  adoptSavedVoices();
  flagResumeStage();
  mergeStageTable();
  setLoadData();
  grantReturningPlayersClass();
  if (s32FirstLoadingVMFlag) gInitItemCollectionData(gameTables().mitemdat);
  return true;
}

void resetCampaignToDefaults() {
  if (!first_loadingVM()) return;
  BGM_VOL = 90;
  SE_VOL = 110;
  // 6 is the neutral balance of the option screen, where it gives the music a rate of 1.
  comd.musicBalance = comd.messageBalance = comd.voiceBalance = comd.effectBalance = 6;
  comd.outputMode = 1;
  SetSoundReadFlag(1);
  ResetAllData(0);
  // Written after ResetAllData, so that this value stands whatever the reset leaves there.
  comd.musicVolume = BGM_VOL;
}

void mergeStageTable() {
  for (const stcDungeonDat& row : gameTables().dungeondat) {
    // Finds the stage's own slot or the first free one, whichever comes first, so used slots must
    // lie together at the front. With slots 4, 9 and a free one, row 9 updates the second and row
    // 12 takes the third.
    DUNGEON* const stage = std::ranges::find_if(
        comd.stages, [&](const DUNGEON& known) { return !known.present || known.id == row.id; });
    // No slot matches and none is free, so the row is passed over.
    if (stage == std::end(comd.stages)) continue;
    stage->present = 1;
    stage->id = row.id;
    stage->level = row.level;
    // Copies no more rules than the slot can hold; rules beyond the row's count keep their earlier
    // values.
    std::copy_n(row.rules, std::min<int>(row.ruleCount, kStageRuleCount), stage->rules);
  }
}
