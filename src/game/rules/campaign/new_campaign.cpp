#include <algorithm>
#include <array>
#include <cstring>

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
#include "shell/text/text_width.h"

namespace {

constexpr int kStartingMoney = 300;
constexpr int kStartingRations = 3;
constexpr int kStartingYaw = -45;
constexpr int kStartingZoom = 750;
constexpr int kSecondHeroMana = 20;
constexpr std::array kStartingItemWorldMusic{25, 105};

struct Recruit {
  int classId;
  int level;
  std::array<int, kEquipmentSlots> items{};
  std::array<int, kWeaponTypeCount> masteryLevels{};
};

constexpr Recruit kFirstParty[] = {
    {cls::kWren, 1, {item::kStarterFist, item::kStarterArmour}},
    {cls::kIsolde, 1, {item::kStarterGun, item::kStarterKeepsake}},
    {cls::kWatchman, 1, {item::kStarterSword, item::kStarterArmour}},
    {cls::kKindler, 1, {item::kStarterStaff, item::kStarterArmour}},
    {cls::kHerbalist, 1, {item::kStarterBow, item::kStarterArmour}},
};

constexpr Recruit kEarlyAllies[] = {
    {cls::kBramble, 5, {804, 1004}},
    {cls::kTobin, 16, {804, 1004, 1102}},
    {cls::kPip, 12, {804, 1004, 1302}},
};

constexpr Recruit kVesperAsAlly{cls::kVesper, 100, {}, {15, 9, 8, 4, 4, 3}};
constexpr Recruit kVesperAsHero{
    cls::kVesper, 3, {item::kStarterFist, item::kStarterArmour, item::kStarterKeepsake}};

constexpr Recruit kLateAllies[] = {
    {cls::kCorvin, 1},
    {cls::kMaud, 25, {208, 1011, 1202}, {3, 4, 4, 4, 0, 1}},
    {cls::kLinnet, 100},
    {cls::kGarrick, 1000, {237, 1038, 1908, 1110}, {18, 24, 20, 8, 6, 22}},
    {cls::kElowen, 500, {734, 1037, 1308, 1205}, {3, 2, 2, 16, 15, 2, 20}},
    {cls::kSorrel, 50},
    {cls::kQuill, 2000},
    {cls::kMarrow, 1000},
    {cls::kOdile, 500},
    {cls::kTansy, 50},
    {cls::kMorel, 80},
    {cls::kFenn, 80},
    {cls::kBriony, 80},
    {cls::kSorrelUnmasked, 2000},
    {cls::kAldous, 3200, {}, {10, 25, 10, 5, 5, 10, 25}},
    {cls::kNettle, 1000},
    {cls::kRook, 530, {}, {15, 5, 5, 0, 0, 5}},
    {cls::kClover, 3},
    {cls::kSable, 10},
    {cls::kLark, 23},
};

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

/// Only what the player holds from the start counts for the item collection.
STATUS& enlist(const Recruit& recruit, bool inParty) {
  STATUS& unit = *addCharacter(recruit.classId, recruit.level);
  for (int slot = 0; slot < kEquipmentSlots && recruit.items[slot] != item::kNone; ++slot) {
    MakeItem(&unit.equipment[slot], recruit.items[slot], 0, 0);
    if (inParty) gSetItemCollectionData(&unit.equipment[slot]);
  }
  for (int slot = 0; slot < kWeaponTypeCount; ++slot) {
    unit.masteryLevels[slot] = recruit.masteryLevels[slot];
    unit.masteryExp[slot] = getWMxp(recruit.masteryLevels[slot]);
  }
  return unit;
}

/// Everybody who can join in the story exists from the start, and waits in the reserve.
void enlistCast(bool secondScenario) {
  for (const Recruit& recruit : kFirstParty) enlist(recruit, !secondScenario);
  for (const Recruit& recruit : kEarlyAllies) enlist(recruit, false);
  const int beforeVesper = comd.activeCount;
  STATUS& vesper = enlist(secondScenario ? kVesperAsHero : kVesperAsAlly, secondScenario);
  if (secondScenario) vesper.mana = kSecondHeroMana;
  for (const Recruit& recruit : kLateAllies) enlist(recruit, false);

  if (secondScenario) {
    for (int i = 0; i < beforeVesper; ++i) leave_char(0);
    comd.playedSecondScenario = 1;
  }
  const int partySize = secondScenario ? 1 : std::ssize(kFirstParty);
  while (comd.activeCount > partySize) leave_char(partySize);
}

void packRations() {
  for (int i = 0; i < kStartingRations; ++i) {
    ITEM ration;
    MakeItem(&ration, item::kRation, 0, 0);
    AddItem(kListBag, &ration);
  }
}

void fillStages() {
  for (int index = 0; index < std::min(dungeons, kStageCount); ++index) {
    const stcDungeonDat& row = dungeondat[index];
    DUNGEON& stage = comd.stages[index];
    stage.present = 1;
    stage.id = row.id;
    stage.level = row.level;
    std::copy_n(row.rules, std::min<int>(row.ruleCount, kStageRuleCount), stage.rules);
    stage.symbolValue = row.symbolValue;
  }
}

}  // namespace

void ResetAllData(int secondScenario) {
  SHPitem2 = {};
  clearAllButSoundSettings();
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
  for (const STATUS& unit : activeUnits()) noteBestLevel(unit.level);
  SetMusicShopDefFlag();
  std::ranges::copy(kStartingItemWorldMusic, comd.itemWorldMusic);
}
