/*
 * Decides what happens when the player offers a senator an item or asks a petitioner for a prize.
 * offerGift sorts out firecrackers, sleepers and empty slots, and leaves the rest to handOver,
 * which works out the favour, lets a drink take effect and shows the reaction. favourForGift holds
 * the rule for a gift's worth, and the menu's hints use it too. askForPrize spends the player's
 * opinion on a drawn chance.
 */
#include "game/assembly/session/offerings.h"

#include <algorithm>
#include <cstdlib>

#include "game/assembly/bill_kinds.h"
#include "game/assembly/senate/favour.h"
#include "game/assembly/session/chamber.h"
#include "game/assembly/session/vote.h"
#include "game/battle/scene/mode_steps.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/item/bag.h"
#include "game/rules/world_camera.h"
#include "game/units/apply_result.h"
#include "game/units/effects/popups.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/sound.h"
#include "game/units/stage_bonus.h"
#include "library/anim/play_manager_3d.h"
#include "library/random.h"
#include "library/sound/front_end.h"
#include "records/ids/animations.h"
#include "records/ids/items.h"
#include "records/ids/sounds.h"
#include "shell/draw/colors.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/session.h"

namespace {

constexpr int kMessageY = 58;
constexpr int kSecondMessageY = kMessageY + 44;
constexpr int kNoiseFavour = -10;
constexpr int kDemandMetFavour = 100;
constexpr int kEffectFrames = 60;

constexpr int kPrizeCost = 10;
// By the prize's place in the list, in percent, before the petitioner's generosity is applied.
constexpr int kPrizeChances[kBonusPrizes] = {75, 70, 65, 60, 55, 50, 45, 40, 35, 30};
/// Percent, by WSitems - 1.
constexpr int kGenerosity[] = {60, 80, 100};

/// The bag and prize lists take the right of the screen from here on.
constexpr int kListLeft = 311;
/// Space a message window adds around its longest line.
constexpr int kMessageMargins = 16;
constexpr int kListGap = 4;

/// Centres a message in the room left of the list, so that the rows stay readable while it shows;
/// one too wide for that room is centred on the screen.
int messageX(const char* first, const char* second) {
  const int width =
      std::max(GetStrWidth(first), second ? GetStrWidth(second) : 0) + kMessageMargins;
  const int room = kListLeft - kListGap;
  // The room is 307 wide, so a window of 200 starts at 53, while one of 320 gets kAutomatic.
  return width <= room ? (room - width) / 2 : kAutomatic;
}

void sayAt(int y, int frames, const int* colour, const char* first, const char* second, int delay) {
  mes_call(messageX(first, second), y, 425, second ? 2 : 1, frames, colour, first, second, delay);
}

void say(int first, int second, const int* colour, int frames, int delay = 0, int y = kMessageY) {
  sayAt(y, frames, colour, GetInProgramText(first), GetInProgramText(second), delay);
}

void refuse(int first, int second) {
  say(first, second, COL_Rw, 90);
  SEplay(se::kRefuse);
}

/// Follows a message of 60 frames.
void sayFavour(int change) {
  const bool rose = change > 0;
  say(text::kFavourChanged, rose ? text::kFavourRose : text::kFavourFell, rose ? COL_Rw : COL_Bw,
      80, 60);
}

bool isIncorruptible(const CHARACTER& senator) {
  return senator.status->classId == cls::kBellgolem;
}
bool makesDemands(const CHARACTER& senator) { return senatorNumber(senator) == kLegendWhoDemands; }

void useUp(int slot) {
  // Noted first, because the slot no longer holds the item after SubItem and both checks need its
  // id.
  const int itemId = comd.bag[slot].id;
  SubItem(kListBag, slot);
  TreasureMapCheck(itemId, 1);
  EventItemCheck(itemId, 1);
}

void lookPleased(CHARACTER& senator, int frames) {
  SEplay(se::kLevelUp);
  strikePose(senator, action::kCheer, frames);
  showWantedSequence(senator, false, 0);
  if (senator.player) senator.player->SetFrame(5);
}

// A change of 0 is met like a negative one.
void react(CHARACTER& senator, int change) {
  constexpr int kFrames = 140;
  if (change > 0) return lookPleased(senator, kFrames);
  SEplay(se::kHitMedium + Frandom(3));
  strikePose(senator, action::kStartled, kFrames);
}

int drawNoiseDamage(const CHARACTER& unit) {
  // From 1 to 5 percent of the unit's full HP, rounded down: 2 percent of 40 is 0. The 64-bit
  // product cannot overflow for large HP.
  const std::int64_t percent = Frandom(5) + 1;
  return static_cast<int>(percent * unit.status->stats[kStatHp] / 100);
}

void startle(CHARACTER& unit, int damage, int frames, bool resented) {
  Attack2(nullptr, &unit, damage, 0);
  unit.status->conditions[kAilmentSleep] = 0;
  strikePose(unit, action::kStartled, frames);
  // Only a unit with a senator record has favour to lose; any other is merely woken and startled.
  if (!resented || !unit.senator) return;
  changeOBcmper(&unit, kNoiseFavour);
  tintByFavour(unit);
}

void letOffFirecracker(CHARACTER& senator) {
  short neighbours[kNeighbourSeats];
  get_NearSeat(&senator, neighbours, nullptr);
  playEffectOver(senator, effect::kExplosion, 2, 30, 325);
  DelaySE(se::kExplosion, SE_VOL, 0, 1);
  BWadm.setvib(8, 15);

  // Judged by the senator who was offered the firecracker, and applied to its neighbours too:
  // beside the legend with a demand, nobody loses favour.
  const bool resented = !makesDemands(senator);
  // Leaves the senator at least 1 HP: with 3 HP and a draw of 5, it takes 2. The lower bound of 0
  // below covers a senator without HP.
  const int damage = std::min<int>(drawNoiseDamage(senator), senator.status->hp - 1);
  startle(senator, std::max(damage, 0), 45, resented);
  say(text::kBang, text::kBangEnd, COL_Bw, 70);
  say(text::kBangResented, text::kBangResentedEnd, COL_Rw, 80, 70);
  for (const short index : neighbours) {
    if (index != kNoUnit) startle(Bchr[index], drawNoiseDamage(Bchr[index]), 60, resented);
  }
}

// Each drink returns whether it worked, and then it has said so.

bool serveMead(CHARACTER& senator) {
  const bool sober = !isDrunk(senator);
  // A sober honeybear gets drunk without a draw. Others do so in 50 cases of 101, if they are
  // sober and have no demand.
  const bool craves = senator.status->classId == cls::kHoneybear && sober;
  if (!craves && (makesDemands(senator) || Frandom(101) > 49 || !sober)) return false;
  afflict(senator, kDrunk);
  playEffectOver(senator, effect::kDrunk, 0, kEffectFrames);
  say(text::kGotDrunk, text::kGotDrunkEnd, COL_Bw, 90);
  return true;
}

bool serveSleepingDraught(CHARACTER& senator, int messageY) {
  if (isLegendary(senator)) return false;
  // A dormouse falls asleep for certain, others in 50 cases of 101.
  if (senator.status->classId != cls::kDormouse && Frandom(101) > 49) return false;
  // Sleep replaces drunkenness, so the two do not last side by side.
  senator.status->conditions[kDrunk] = 0;
  afflict(senator, kAilmentSleep);
  playEffectOver(senator, effect::kSleep, 0, kEffectFrames);
  playEffectOver(senator, effect::kHeal, 0, kEffectFrames);
  say(text::kFellAsleep, text::kFellAsleepEnd, COL_Bw, 90, 0, messageY);
  return true;
}

bool serveTea(CHARACTER& senator, int change) {
  if (!isDrunk(senator)) return false;
  senator.status->conditions[kDrunk] = 0;
  playEffectOver(senator, effect::kSober, 0, kEffectFrames);
  say(text::kSobered, text::kSoberedEnd, COL_Bw, 60);
  sayFavour(change);
  return true;
}

bool serveDrink(CHARACTER& senator, int itemId, int change, bool messageShown) {
  // Comes before the test for the incorruptible, so the tea can sober any drunken senator.
  if (itemId == item::kSoberingTea) return serveTea(senator, change);
  if (isIncorruptible(senator)) return false;
  if (itemId == item::kMead) return serveMead(senator);
  // The message about a mistaken gift may still be showing, so this one goes 44 pixels lower.
  return itemId == item::kSleepingDraught &&
         serveSleepingDraught(senator, messageShown ? kSecondMessageY : kMessageY);
}

void answerDemand(CHARACTER& senator, const ITEM& gift) {
  if (gift.category != legendaryActs.LegendSenatorItem) {
    return refuse(text::kDemandScorned, text::kDemandScornedEnd);
  }
  say(text::kDemandGranted, text::kDemandGrantedEnd, COL_Bw, 90);
  // repayGift reads this when the legend casts its vote. A gift of the wrong category leaves it
  // alone, so another can be offered.
  legendaryActs.LegendSenatorItemResult = 1;
  lookPleased(senator, 100);
  senator.sessionFavour += kDemandMetFavour;
  tintByFavour(senator);
}

void handOver(CHARACTER& senator, const ITEM& gift) {
  int change = favourForGift(senator, gift);
  // Decided before the drink is served, since a drink can change whether the senator is drunk.
  // Half of the gifts to a drunkard count the other way round, a 6 becoming a -6; the tea is
  // exempt.
  const bool mistaken = isDrunk(senator) && Frandom(100) < 50 && gift.id != item::kSoberingTea;
  if (mistaken) {
    change = -change;
    say(text::kGiftMistaken, text::kGiftMistakenEnd, COL_Rw, 60);
    sayFavour(change);
  }
  if (isIncorruptible(senator)) {
    refuse(text::kGiftRefused, text::kGiftRefusedEnd);
  } else if (!makesDemands(senator)) {
    react(senator, change);
  }
  const bool drank = serveDrink(senator, gift.id, change, mistaken);
  // This legend's favour comes from the demand alone, so the usual change and its messages are
  // skipped.
  if (makesDemands(senator)) return answerDemand(senator, gift);

  changeOBcmper(&senator, change);
  tintByFavour(senator);
  // In these cases a message has already been shown, and a second would overlap it.
  if (mistaken || drank || isIncorruptible(senator)) return;
  say(text::kGiftTaken, change > 0 ? text::kGiftTakenGladly : text::kGiftTakenColdly,
      change > 0 ? COL_Bw : COL_Rw, 60);
  sayFavour(change);
}

int chanceOfPrize(int prize) {
  const int kind = sessionPetition().kind;
  // A hundred always beats the draw in askForPrize, which ends at 99.
  if (kind >= petition::kChainFirst && kind <= petition::kChainLast) return 100;
  // With WSitems at 2, the fourth prize has 80 * 60 / 100 = 48 percent. Values outside 1 to 3
  // count as the nearest of them.
  return kGenerosity[std::clamp<int>(petitionPrizes.WSitems, 1, 3) - 1] * kPrizeChances[prize] /
         100;
}

void receivePrize(const ITEM& prize) {
  // The warehouse is tried only if the bag has no room. If neither takes the prize it is lost,
  // since askForPrize has already marked it as taken.
  const bool stored = AddItem(kListBag, &prize) >= 0 || AddItem(kListWarehouse, &prize) >= 0;
  char line[192];
  formatText(line, "%s%s", prize.name,
             GetInProgramText(stored ? text::kPrizeHandedOver : text::kPrizeLost));
  sayAt(kMessageY, 120, stored ? COL_Bw : COL_Rw, line,
        GetInProgramText(stored ? text::kPrizeHandedOverEnd : text::kPrizeLostEnd), 0);
  SEplay(stored ? se::kClear : se::kRefuse);
}

}  // namespace

int favourForGift(const CHARACTER& senator, const ITEM& gift) {
  if (makesDemands(senator)) return 0;
  if (isIncorruptible(senator)) return sessionMatter.WSend ? 3 : -3;
  if (gift.id == item::kSmallBribe) return 4;
  if (gift.id == item::kLargeBribe) return 8;
  // Rarities lie on a circle.
  const int distance = std::abs(senator.senator->taste - gift.rarity);
  // A perfect match gives 8 and the far side of the circle, at 128, gives -8. Taste 250 and rarity
  // 10 are 240 apart one way but 16 the other, so the change is 8 - 2 = 6.
  return 8 - std::min(distance, 256 - distance) / 8;
}

void offerGift(CHARACTER& senator, int slot) {
  const ITEM& gift = comd.bag[slot];
  // Tested before sleep, because the noise works on a sleeper and wakes it.
  if (gift.id == item::kFirecracker) {
    letOffFirecracker(senator);
    useUp(slot);
  } else if (isAsleep(senator)) {
    refuse(text::kGiftToSleeper, text::kGiftToSleeperEnd);
  } else if (gift.id == item::kNone) {
    SEplay(se::kRefuse);
  } else {
    handOver(senator, gift);
    // Only after handOver, which reads the gift through a reference into the bag. An incorruptible
    // senator refuses the item, so the player keeps it.
    if (!isIncorruptible(senator)) useUp(slot);
  }
}

void askForPrize(int prize) {
  if (seats.UserOpinion < kPrizeCost || petitionPrizes.WSitemf[prize] != kPrizeOpen)
    return SEplay(se::kRefuse);
  // Paid before the draw, so a refusal costs as much as a success. The prize stays open then and
  // can be asked for again.
  seats.UserOpinion -= kPrizeCost;
  if (Frandom(100) < chanceOfPrize(prize)) {
    petitionPrizes.WSitemf[prize] = kPrizeTaken;
    return receivePrize(bonus[prize].item);
  }
  sayAt(kMessageY, 90, COL_Rw, GetInProgramText(text::kPrizeRefused), nullptr, 0);
  SEplay(se::kRefuse);
}
