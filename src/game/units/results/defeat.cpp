/*
 * Settles what follows when a unit's HP run out. defeatUnit first writes the blow into the career
 * counts, then pays money and notes the foe, then hands out mana and experience, and last applies
 * what the map's kind adds. A null attacker skips the blow and the rewards, while the foe's totals
 * and the map's effects may still count. Counters stop at their limits, and the shared state lives
 * in comd, visitTally and actionInProgress.
 */
#include "game/units/results/defeat.h"

#include <algorithm>

#include "game/battle/battle_state.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/town/facilities/score_keeper.h"
#include "game/town/item_world/level_up.h"
#include "game/units/apply_result.h"
#include "game/units/effects/popups.h"
#include "game/units/results/rewards.h"
#include "game/units/sound.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/habits.h"
#include "records/ids/items.h"
#include "records/ids/sounds.h"
#include "shell/draw/windows.h"
#include "shell/text/program_text.h"
#include "texts/results.h"

namespace {

constexpr int kVanishFrames = 20;
constexpr int kMessageFrames = 90;
constexpr int kMaxCareerCount = 9999;
constexpr int kMaxKillRecord = 1'000'000;
/// Of the experience for an ally, or for a unit with the special mark.
constexpr int kCheapDefeatDivisor = 4;

template <class Counter>
void countUpTo(Counter& counter, int limit) {
  // The sum is made in 64 bits, so a counter of a narrower type cannot wrap before the limit
  // applies: at 9999 with limit 9999, 10000 is cut back to 9999.
  counter = static_cast<Counter>(std::min<std::int64_t>(std::int64_t{counter} + 1, limit));
}

void recordBlow(CHARACTER& attacker, CHARACTER& target, const RESULT& result) {
  target.defeatedBy = attacker.chrNo;
  target.defeatedBySkill = result.skillId;
  // Allies count as kills too. The branches below add the victim's own count when the attacker is
  // not on the player's side, or the ally counts when both are.
  countUpTo(attacker.status->kills, kMaxCareerCount);
  if (attacker.side != kSidePlayer) {
    countUpTo(target.status->timesDefeated, kMaxCareerCount);
  } else if (target.side == kSidePlayer) {
    countUpTo(attacker.status->allyKills, kMaxCareerCount);
    countUpTo(comd.allyKills, 1'000'000'000);
    countUpTo(comd.totalAllyKills, kMaxCareerCount);
    countUpTo(comd.cycleAllyKills, kMaxCareerCount);
  }
}

void recordFoe(const CHARACTER* attacker, const CHARACTER& foe) {
  if (isPlayerUnit(attacker)) {
    giveMoney(*attacker, foe);
    KdatST(foe.status);
  }
  // The totals go by the side whose action is running, not by the attacker, so they can rise with
  // a null attacker too.
  if (actionInProgress.s32NowAtkChrNpc != kSidePlayer) return;
  countUpTo(comd.totalKills, kMaxKillRecord);
  countUpTo(comd.cycleKills, kMaxKillRecord);
  if (!f_get(flag::kNoSpecialDefeatRecord)) comd.extraEnemyKills |= gGetExtraEnemyKillFlag(&foe);
}

void announce(int y, int textId) {
  mes_call(kAutomatic, y, kAutomatic, 1, kMessageFrames, COL_TS, GetInProgramText(textId), nullptr,
           0);
  SEplay(se::kLevelUp);
}

void subdueResident(const CHARACTER& unit) {
  const int slot = unit.status->habitSlot;
  // The slot indexes the explored item's residents, so its range is checked before use.
  if (unit.status->bossMark < kMarkResident || slot < 0 || slot >= kMaxHabits) return;
  if (unit.habitKind >= habit::kBossBase && unit.habitKind <= habit::kBossLast) return;
  HABIT& resident = comd.exploredItem.habits[slot];
  // The remainder keeps the result under twice kSubduedBonus: a value v from 0 up to the bonus
  // ends as v + kSubduedBonus.
  if (!isSubdued(resident)) resident.value = resident.value % kSubduedBonus + kSubduedBonus;
  // The flag holds back only the message; a further resident has already been marked by now.
  if (actionInProgress.bSubduedInnocent) return;
  actionInProgress.bSubduedInnocent = 1;
  announce(76, text::kResidentSubdued);
}

void takeTreasure(const STATUS& pirate) {
  const ITEM* const treasure = std::ranges::find_if(pirate.equipment, [](const ITEM& worn) {
    return worn.id >= item::kMapPieceBase && worn.id <= item::kTreasureLast;
  });
  if (treasure == std::end(pirate.equipment)) return;
  // The warehouse is tried only when the bag refuses; when both do, the item is stored nowhere and
  // the message says so.
  const int message = AddItem(kListBag, treasure) >= 0         ? text::kPutInBag
                      : AddItem(kListWarehouse, treasure) >= 0 ? text::kSentToWarehouse
                                                               : text::kNoRoomForItem;
  TreasureMapCheck(treasure->id, 0);
  mesIT_call2(kAutomatic, 34, kAutomatic, 1, kMessageFrames, MjColb, GetInProgramText(message),
              treasure, 0);
}

void tallyItemBoss(int role) {
  constexpr int kMessages[] = {text::kItemGeneralFell, text::kItemKingFell,
                               text::kItemSovereignFell, text::kItemHighSovereignFell};
  if (role < habit::kItemGeneral || role > habit::kItemHighSovereign) return;
  // The high sovereign shares the sovereign's counter but keeps its own message.
  ++visitTally.ITstBoss[std::min(role, habit::kItemSovereign) - habit::kItemGeneral];
  if (role >= habit::kItemSovereign) f_on(flag::kGreatItemBossDefeated);
  announce(64, kMessages[role - habit::kItemGeneral]);
}

void defeatInStory(const CHARACTER* attacker, const CHARACTER& target) {
  const int classId = target.status->classId;
  if (target.side == kSideEnemy) countUpTo(comd.currentStage.enemiesDefeated, 65'000);
  if (classId == cls::kIsolde) f_on(flag::kIsoldeDefeated);
  if (classId == cls::kUsurper && attacker && attacker->status->classId == cls::kBramble) {
    f_on(flag::kBrambleBeatUsurper);
  }
}

void defeatInItemWorld(const CHARACTER* attacker, const CHARACTER& target) {
  const int classId = target.status->classId;
  if (classId == cls::kIsolde) f_on(flag::kIsoldeDefeated);
  if (target.side != kSidePlayer && !cls::isTreasure(classId) && !cls::isGeoSymbol(classId)) {
    ++visitTally.ITstMon;
  }
  // Residents and treasure need an attacker on the player's side, whereas the monster tally above
  // and the boss tally below do not.
  if (isPlayerUnit(attacker)) {
    subdueResident(target);
    if (target.crew != 0) takeTreasure(*target.status);
  }
  tallyItemBoss(target.habitKind);
}

void offend(OBSTATUS& senator) {
  const int grudge = 1 + Frandom(5);
  // At favour -97 a grudge of 4 would give -101, which is held at -99.
  senator.favour = std::max(senator.favour - grudge, -99);
  countUpTo(senator.timesDefeated, kMaxCareerCount);
}

}  // namespace

void defeatUnit(CHARACTER* attacker, CHARACTER& target, const RESULT& result) {
  if (attacker) recordBlow(*attacker, target, result);
  target.vanishFrames = kVanishFrames;
  target.status->hp = 0;
  if (target.side != kSidePlayer) recordFoe(attacker, target);
  if (attacker) {
    // Only experience is cut: 1000 points for an ally's defeat come to 250, while mana stays
    // whole.
    const bool cheap =
        target.status->specialMark || (isPlayerUnit(attacker) && isPlayerUnit(&target));
    giveManaAndExperience(*attacker, target, result, cheap ? kCheapDefeatDivisor : 1);
  }

  switch (comd.mapKind) {
    case kMapTown: set_TownUnitDaedFlg(target.status->classId); break;
    case kMapStory: defeatInStory(attacker, target); break;
    case kMapItemWorld: defeatInItemWorld(attacker, target); break;
    case kMapAssembly:
      if (target.senator) offend(*target.senator);
      break;
    default: break;
  }
}
