/*
 * Finds the resident or chest beside the leader and answers a request to address it.
 * findResidentNearLeader has to run earlier in the frame, as it writes the index that
 * addressNearResident acts on. That method either opens a chest or hands the unit to ITtalk, which
 * starts the talk's script. The index is also kept in Schr, outside the visit's state, so that
 * talkToLastResident can use it later.
 */
#include "game/town/walk/residents.h"

#include <algorithm>
#include <cmath>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/result.h"
#include "game/rules/item/chest_money.h"
#include "game/rules/item/creation.h"
#include "game/rules/unit/joining.h"
#include "game/script/extended/gifts.h"
#include "game/script/script.h"
#include "game/town/town.h"
#include "game/town/walk/walk.h"
#include "game/units/effects/starters.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "library/random.h"
#include "library/sound/front_end.h"
#include "records/ids/animations.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/sounds.h"
#include "records/ids/stages.h"
#include "shell/draw/windows.h"
#include "shell/script_operands.h"
#include "texts/results.h"
#include "texts/script_events.h"
#include "texts/town.h"

namespace {

/// A resident with a greater talk id does not turn round.
constexpr int kLastAttentiveTalk = 4'800'000;
/// As a chest's talk id.
constexpr int kHiddenChest = -1;
constexpr int kHighestChestRank = 37;

// A chapter's flag is set when it is over.
constexpr int kFirstChapterFlag = 199;
constexpr int kFirstSecondScenarioChapterFlag = 5099;
constexpr int kFlagsPerChapter = 100;

// A unit without a status gives 0, so callers can compare classes without testing for null.
int classOf(const CHARACTER& unit) { return unit.status ? unit.status->classId : 0; }

// Starts at 1 and adds 2 for each flag that is set. From 199 the flags are 199, 299, 399 and so
// on; three finished chapters give 1 + 3 * 2 = 7.
int levelByChapters(int firstFlag, int chapters) {
  int level = 1;
  for (int i = 0; i < chapters; ++i) level += 2 * f_get(firstFlag + i * kFlagsPerChapter);
  return level;
}

// The stage's own level counts outside the towns, in the item world, and in a town that none of
// the flags names. Elsewhere the level grows with the chapters: at most 1 + 13 * 2 = 27, or in the
// second scenario 1 + 5 * 2 = 11, and 31 once the game has been cleared.
int chestLevel() {
  const DUNGEON& here = comd.currentStage;
  const bool isTown = here.id >= stage::kTownFirst && here.id <= stage::kTownLast;
  if (!isTown || f_get(flag::kItemWorldTown)) return here.level;
  if (f_get(flag::kMainTown) || f_get(flag::kSideTownA) || f_get(flag::kSideTownB)) {
    return levelByChapters(kFirstChapterFlag, 13);
  }
  if (!f_get(flag::kSecondScenario)) return here.level;
  return levelByChapters(kFirstSecondScenarioChapterFlag, 5) + (comd.gameClears ? 20 : 0);
}

void giveMoney(int level) {
  const int amount = chestMoney(level);
  gainMoney(amount);
  showAmount(kBriefNotice, MjColb, amount, text::kMoneyUnit, text::kFoundMoney);
}

ITEM drawItem(const CHARACTER& chest, int level) {
  const int luck = Frandom(4);
  // At level 20 this is (40 + 0 to 20) / 4 + 1, a rank from 11 to 16. A rank above 37 becomes 37,
  // or 38 in about 35 of 100 cases.
  int rank = (2 * level + Frandom(level + 1)) / 4 + 1;
  if (rank > kHighestChestRank) rank = kHighestChestRank + (Frandom(100) >= 70 ? 0 : Frandom(2));
  int id = getRitem(rank, -1);

  // An ordinary chest gets 3 to 6, or a fixed 6 under the flag. The palette then overrides this:
  // legendary adds 0 to 7 to kExactRarity, rare adds 8 to 31.
  int rarity = f_get(flag::kServantsOnly) ? 6 : 3 + luck;
  if (chest.palette == kRarityLegendary) rarity = kExactRarity + Frandom(8);
  if (chest.palette == kRarityRare) rarity = kExactRarity + 8 + Frandom(24);
  // Throws away the id drawn by rank: a common hidden chest holds this one prize, and TreasureItem
  // keeps it from paying money instead.
  if (chest.palette == kRarityCommon && chest.eventNo == kHiddenChest) id = item::kHiddenChestPrize;

  ITEM item{};
  MakeItem(&item, id, rarity, chest.palette != kRarityCommon);
  MakeItemStatus(&item);
  return item;
}

void openChest(CHARACTER& chest) {
  // The chest itself names the flag to set; 0 means that it has none.
  if (chest.eventArgs[1] != 0) f_on(chest.eventArgs[1]);
  // y grows downwards, so taking off 3.5 puts the effect above the chest's position.
  const float position[3] = {chest.pos.x, chest.pos.y - 3.5f, chest.pos.z};
  ef_call(effect::kChestOpen, position, kNoRotation, kFullColour, 1, kFullScale, 100, 0, 0, 70);
  TreasureItem(&chest, chestLevel());
  // Comes last, because the effect and TreasureItem still read the chest.
  chest.destroy();
}

bool isSecretAlreadyFound(const CHARACTER& spot) {
  // A spot's flag lies as far from the first secret flag as its talk id from the first secret
  // talk: the third talk goes with the third flag. The range is tested before f_get, so other talk
  // ids read no unrelated flag.
  const int secretFlag = flag::kTownSecretFirst + (spot.eventNo - talk::kTownSecretFirst);
  return classOf(spot) == cls::kTownSpot && secretFlag >= flag::kTownSecretFirst &&
         secretFlag <= flag::kTownSecretLast && f_get(secretFlag);
}

void greet(CHARACTER& resident) {
  if (resident.eventNo <= kLastAttentiveTalk) {
    resident.facing =
        getR(sceneObjects.Bcp.pos.x - resident.pos.x, sceneObjects.Bcp.pos.z - resident.pos.z);
  }
  haltLeader();
}

}  // namespace

// In reach means less than 10 units away on the ground and at most 15 in height: dx 6 and dz 7
// give 85 and count, 6 and 8 give 100 and do not. If several units are in reach, the one with the
// highest index wins, not the closest.
void findResidentNearLeader() {
  townState.visit.Achr = -1;
  for (int index = 0; index < std::ssize(Bchr); ++index) {
    const WorldPos& there = Bchr[index].pos;
    const float dx = there.x - sceneObjects.Bcp.pos.x;
    const float dz = there.z - sceneObjects.Bcp.pos.z;
    if (Bchr[index].active && std::abs(there.y - sceneObjects.Bcp.pos.y) <= 15 &&
        dx * dx + dz * dz < 100) {
      townState.visit.Achr = index;
    }
  }
}

int residentNearLeader() { return townState.visit.Achr; }

void addressNearResident() {
  if (townState.visit.Achr < 0) return;
  townState.Schr = townState.visit.Achr;
  CHARACTER& resident = Bchr[townState.visit.Achr];
  const int classId = classOf(resident);
  if (classId != cls::kChest) greet(resident);

  // A secret that was already found opens no talk and plays no sound, though the leader has been
  // halted by then.
  if (isSecretAlreadyFound(resident)) return saveTownCamera();
  const bool isChest = cls::isChest(classId);
  if (isChest && !f_get(flag::kChestsTalk)) {
    openChest(resident);
  } else {
    ITtalk(&resident);
    if (!isChest && !cls::isGeoSymbol(classId))
      mu_set(&sceneObjects.Bcp, resident.pos.x, resident.pos.z);
  }
  saveTownCamera();
  SEplay(se::kAccept);
}

void talkToLastResident() { ITtalk(&Bchr[townState.Schr]); }

long ITtalk(CHARACTER* resident) {
  constexpr int kGuestTalks = 5;
  townState.BGbgm = Gbgm;
  int id = resident->eventNo;
  const int classId = classOf(*resident);
  const bool isGuest = classId == cls::kRestrictedGuestA || classId == cls::kRestrictedGuestB;
  if (isGuest && tst_alive(resident->status) != kFallen && !f_get(flag::kItemWorldTown)) {
    // Picks one of five talks with neighbouring ids: an eventNo of 1000 gives 1000 to 1004.
    id += Frandom(kGuestTalks);
  }
  if (id < 1) {
    resident->poseNo = action::kStand;
    id = talk::kNothingToSay;
  }
  script.talkjobset(id, 0, 0, resident->status);
  return 0;
}

long TreasureItem(CHARACTER* chest, int level) {
  // Only a common chest that is not hidden can pay money, and it does so half of the time.
  const bool holdsMoney =
      Frandom(100) >= 50 && chest->palette == kRarityCommon && chest->eventNo != kHiddenChest;
  SEplay(se::kChestOpen);
  SEplay(se::kLevelUp);
  if (holdsMoney) {
    giveMoney(level);
  } else {
    const ITEM item = drawItem(*chest, level);
    showWhereStored(kBriefNotice, storeItem(item), item, text::kNoRoomForItem);
  }
  return 1;
}
