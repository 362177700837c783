/*
 * Builds a new campaign by clearing the record and filling it from the game tables. The order
 * matters: later steps rely on the zeroes left by the clearing, on the scenario settled right
 * after it, and on a roster that the cast has already filled. Each cast member first joins the
 * active units, and those outside the scenario's party are then moved to the reserve. Equipment,
 * mastery, rations, stages and music follow from tables and constants.
 */
#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/music_flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/collection.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/stats.h"
#include "game/units/apply_result.h"
#include "library/sound/front_end.h"
#include "records/ids/class_lists.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/sounds.h"
#include "shell/text/text_width.h"

namespace {

constexpr int kStartingMoney = 300;
constexpr int kStartingRations = 3;
constexpr int kStartingYaw = -45;
constexpr int kStartingZoom = 750;
constexpr std::array kStartingItemWorldMusic{bgm::kItemWorldDefault, bgm::kHardWorldDefault};
// enlist reads a cast row's items by equipment slot, so both arrays need the same length.
static_assert(kCastItems == kEquipmentSlots);

// The sound settings live inside the record, so they are taken out before the clearing and put
// back after it.
void clearAllButSoundSettings() {
  const std::array balances{comd.musicBalance, comd.messageBalance, comd.voiceBalance,
                            comd.effectBalance};
  const int outputMode = comd.outputMode;
  std::memset(&comd, 0, sizeof comd);
  comd.musicBalance = balances[0];
  comd.messageBalance = balances[1];
  comd.voiceBalance = balances[2];
  comd.effectBalance = balances[3];
  comd.outputMode = outputMode;
}

void resetOptions() {
  comd.voiceMode = Snd_GetInfoLanguage();
  // Voices go to language 0; the wait is needed only when the mode call reports a nonzero result.
  if (set_UsaVoiceMode(0, 1)) Snd_LoadLanguage_Wait();
  applySoundBalances();
  PresetAtrac3Volume();
  Snd_SetOutputMode(comd.outputMode);
  comd.textSpeed = 1;
  init_UserButton();
}

void resetCameras() {
  comd.townCameras[0] = {kStartingYaw, kStartingZoom, 290, 294, 0};
  comd.townCameras[1] = {kStartingYaw, kStartingZoom, 294, 294, 0};
  comd.cameraDistance = kStartingZoom;
}

/// Only what the player holds from the start counts for the item collection. None once the roster
/// is full.
STATUS* enlist(const CastRow& member, bool inParty) {
  STATUS* unit = addCharacter(member.classId, member.level);
  if (!unit) return nullptr;
  // The first empty entry ends the list, so an item listed after a gap is not given.
  for (int slot = 0; slot < kEquipmentSlots && member.items[slot] != item::kNone; ++slot) {
    MakeItem(&unit->equipment[slot], member.items[slot], 0, 0);
    if (inParty) gSetItemCollectionData(&unit->equipment[slot]);
  }
  for (int slot = 0; slot < kWeaponTypeCount; ++slot) {
    unit->masteryLevels[slot] = member.masteryLevels[slot];
    // Experience is derived from the level, so that the two agree from the start.
    unit->masteryExp[slot] = getWMxp(member.masteryLevels[slot]);
  }
  unit->mana = member.mana;
  return unit;
}

/// Everybody who can join in the story exists from the start; who is not in the scenario's party
/// waits in the reserve, in the cast's order.
void enlistCast(bool secondScenario) {
  const int scenario = secondScenario ? kCastSecondScenario : kCastFirstScenario;
  std::array<bool, kRosterSize> inParty{};
  int enlisted = 0;
  for (const CastRow& member : gameTables().CASTdat) {
    if (member.scenario != kCastEitherScenario && member.scenario != scenario) continue;
    const bool joinsParty = member.party == scenario;
    // A full roster ends the cast early, and the rest of the table is left out.
    if (!enlist(member, joinsParty)) break;
    inParty[enlisted++] = joinsParty;
  }
  if (secondScenario) comd.playedSecondScenario = 1;
  int slot = 0;
  // leave_char closes the gap, so `slot` moves on only past those who stay. With yes, no, yes: the
  // first stays at 0, the second leaves from 1, and the third, now at 1, stays.
  for (int unit = 0; unit < enlisted; ++unit) {
    if (inParty[unit]) {
      ++slot;
    } else {
      leave_char(slot);
    }
  }
}

void packRations() {
  for (int i = 0; i < kStartingRations; ++i) {
    ITEM ration;
    MakeItem(&ration, item::kRation, 0, 0);
    AddItem(kListBag, &ration);
  }
}

void fillStages() {
  // Bounded by both the table and the record, so neither is overrun if their lengths differ.
  for (int index = 0; index < std::min<int>(std::ssize(gameTables().dungeondat), kStageCount);
       ++index) {
    const stcDungeonDat& row = gameTables().dungeondat[index];
    DUNGEON& stage = comd.stages[index];
    stage.present = 1;
    stage.id = row.id;
    stage.level = row.level;
    // Rules past the row's count stay 0 from the clearing.
    std::copy_n(row.rules, std::min<int>(row.ruleCount, kStageRuleCount), stage.rules);
    stage.symbolValue = row.symbolValue;
  }
}

}  // namespace

// `secondScenario` selects the cast only. The scenario field and its flag come from akstart
// through Set_HeroInfo, so the caller has to keep the two in agreement.
void ResetAllData(int secondScenario) {
  // Lies outside the campaign record, so clearing that does not reach it.
  SHPitem2 = {};
  clearAllButSoundSettings();
  // Must follow the clearing, which would wipe the scenario and its flag, and come before the flag
  // is read below.
  Set_HeroInfo();
  resetOptions();
  resetCameras();
  comd.money = kStartingMoney;
  if (!f_get(flag::kSecondScenario)) f_on(flag::kMainTown);
  f_on(flag::kShortTowerReach);
  f_on(flag::kCampaignStarted);

  enlistCast(secondScenario);
  for (const int classId : cls::kStartingClasses) addKdat(classId);
  // Empty slots too: they draw random numbers, which all that follows depends on.
  for (STATUS& unit : comd.roster) recomputeAndRestore(&unit);
  packRations();
  setOB();
  fillStages();
  f_on(flag::kStarterHiddenStageA);
  f_on(flag::kStarterHiddenStageB);

  comd.bestLevel = 1;
  // Runs after the cast is divided, so those waiting in the reserve do not raise the best level.
  for (const STATUS& unit : activeUnits()) noteBestLevel(unit.level);
  SetMusicShopDefFlag();
  std::ranges::copy(kStartingItemWorldMusic, comd.itemWorldMusic);
}
