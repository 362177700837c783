/*
 * Resolves a send over many frames, either as a duel with the stage's symbol or as a gift of
 * levels, HP and SP to the living enemies. SendEvent and SendEventEnemy continue from sending and
 * sendWork, which they share, so two sends cannot overlap. A duel runs from runDuel into
 * SendBattle, which picks a pair, waits, and lets both units strike through SendAttack. A send
 * that ends puts SendEventStep back to kStart; otherwise the next one would begin in the middle.
 */
#include "game/battle/symbol/send.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "game/battle/battle_state.h"
#include "game/battle/menu/base_panel.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/symbol/stage_rules.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/formulas.h"
#include "game/rules/combat/result.h"
#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/rules/unit/stats.h"
#include "game/rules/world_camera.h"
#include "game/script/events.h"
#include "game/units/apply_result.h"
#include "game/units/effects/popups.h"
#include "game/units/map_unit.h"
#include "game/units/results/rewards.h"
#include "game/units/sound.h"
#include "library/legacy_pad.h"
#include "library/random.h"
#include "records/ids/animations.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/draw/windows.h"
#include "shell/text/program_text.h"
#include "texts/battle_actions.h"
#include "texts/tactics.h"
#include "ui/widgets/widgets.h"

namespace {

// The values of sending.SendEventStep. kEnemyStrengthening belongs to SendEventEnemy alone, and
// kStart has to stay 0 because the step is 0 between sends.
enum SendStep { kStart, kEnemyStrengthening, kStrengthening = 10, kFarewell, kDuel = 20 };

// Btime counts this down by g_pause_incframe before each exchange of blows.
constexpr int kBlowFrames = 60;

/// What a send keeps beside its step.
struct SendWork {
  /// The unit to strengthen next, and how many of its portions of levels it has had.
  int SenEventStart;
  int SenEventLvStart;
  int levelGains[kMaxUnits];  ///< By unit: the levels that an enemy's send gives it.
  int BPcount;                ///< Blows of this duel so far. The first is only heard.
};
SendWork sendWork;

/// Moves SenEventStart on to an enemy that gains by the send. Returns null when none is left.
CHARACTER* nextReceiver(int sender) {
  // The index stays on the unit that was found, so later calls return the same enemy until
  // handOverVigour steps past it.
  for (; sendWork.SenEventStart < kMaxUnits; ++sendWork.SenEventStart) {
    CHARACTER& unit = Bchr[sendWork.SenEventStart];
    if (sendWork.SenEventStart != sender && tst_alive2(&unit) != kFallen &&
        unit.side == kSideEnemy) {
      return &unit;
    }
  }
  return nullptr;
}

// Only exp is written, as the total for the wanted level, so callers have to refresh the stats
// afterwards. A sum above kMaxLevel counts as kMaxLevel.
void grantLevels(STATUS& status, int levels) {
  status.exp = get_xp(status.classRow, std::min(status.level + levels, kMaxLevel));
}

void handOverVigour(const STATUS& sender, CHARACTER& receiver) {
  STATUS& status = *receiver.status;
  const int before = status.hp;
  // The sums are made in 64 bits and stop at the receiver's maximum: 80 of 100 HP plus a gift of
  // 50 gives 100. The stats must be refreshed before this, so that the cap is the one for the new
  // level.
  status.hp = std::min<std::int64_t>(std::int64_t{status.hp} + sender.hp, status.stats[kStatHp]);
  status.sp = std::min<std::int64_t>(std::int64_t{status.sp} + sender.sp, status.stats[kStatSp]);
  receiver.set_RenderHp(before, 0);
  ++sendWork.SenEventStart;
  sendWork.SenEventLvStart = 0;
}

void strengthenNext(const CHARACTER& sender) {
  CHARACTER* receiver = nextReceiver(sender.chrNo);
  if (!receiver) {
    sending.SendEventStep = kFarewell;
    return;
  }
  const STATUS& gift = *sender.status;
  // A player unit gives SendLevel levels for each crime: with two units carried SendLevel is 3, so
  // 4 crimes give 12 levels. A sender of another side gives as many levels as it has itself.
  grantLevels(*receiver->status,
              sender.side != kSidePlayer ? gift.level : shots.SendLevel * gift.crimes);
  refreshUnitStats(*receiver);
  handOverVigour(gift, *receiver);
}

void removeSender(CHARACTER& sender) {
  // The holder lets go before the unit is destroyed, or its carryIdx would still name it. A holder
  // that is itself held goes back to the carried pose, not to the idle one.
  if (sender.holderIdx >= 0) {
    CHARACTER& holder = Bchr[sender.holderIdx];
    holder.carryIdx = kNoUnit;
    holder.poseNo = holder.holderIdx >= 0 ? action::kCarried : action::kIdle;
  }
  if (sender.active) sender.destroy();
}

void showBanner(int y, const int* colour, int firstLine, int secondLine) {
  mes_call(kAutomatic, y, kAutomatic, 2, 90, colour, GetInProgramText(firstLine),
           GetInProgramText(secondLine), 0);
}

void openDuel(CHARACTER& sender) {
  // Entry 0 of Bres2 must stay untouched here, because runSendWait still reads its done flag and
  // its actor in every frame.
  RESULT& arrival = Bres2[1];
  arrival.reset();
  arrival.actors[0] = unitSelection.Schr;
  arrival.actorCount = 1;
  f_off(flag::kSymbolSceneDone);
  ev_call(event::kSendToSymbol, &arrival);
  sender.geoNo = 0;
  if (stageSymbol.Symchr != kNoUnit) Bchr[stageSymbol.Symchr].geoNo = 0;
  sendWork.BPcount = 0;
  baseFight.BPmode = kChoosePair;
  sending.SendEventMode = 1;
}

int symbolHpPercent() {
  if (stageSymbol.Symchr == kNoUnit) return 0;
  const STATUS& symbol = *Bchr[stageSymbol.Symchr].status;
  // The product is made in 64 bits, and the divisor is at least 1, so a maximum of 0 HP does not
  // divide by zero.
  return std::int64_t{symbol.hp} * 100 / std::max(symbol.stats[kStatHp], 1);
}

void removeSymbol() {
  if (stageSymbol.Symchr != kNoUnit && Bchr[stageSymbol.Symchr].active)
    Bchr[stageSymbol.Symchr].destroy();
  stageSymbol.Symchr = kNoUnit;
  // A won duel sets SymbolOn to kNoSymbol, so no later symbol turn would lift the rule's effects.
  SendRuleEfInit();
  for (CHARACTER& unit : Bchr) {
    if (tst_alive2(&unit) != kFallen && unit.side != kSidePlayer) unit.cond_obj_destroy();
  }
}

int runDuel(CHARACTER& sender) {
  // SendEventMode is 0 only on the first frame of a duel, so the scene opens once.
  if (sending.SendEventMode == 0) openDuel(sender);
  const int outcome = SendBattle(sender.chrNo);
  learn_EGmagics(0);
  if (outcome == kSendRunning) return outcome;

  if (outcome == kSendWon) sender.status->hp = 0;
  removeSender(sender);
  if (outcome == kSendWon) removeSymbol();
  // The devil gauge drains to what is left of the symbol.
  victoryGauge.GSpeed = 1;
  // With 100 devil points and a symbol at 35 percent this gives 65. It has to follow removeSymbol:
  // after a win there is no symbol, its share counts as 0, and the full points are used.
  combo.ATcomb_b = std::max(comd.devilPoints - symbolHpPercent(), 0);
  f_on(flag::kSymbolSceneDone);
  sending.SendEventStep = kStart;
  sending.SendEventMode = 0;
  return outcome;
}

int teamOf(int unit) { return Bchr[unit].status->side % kSideCount; }

void exchangeBlows() {
  constexpr int kClashes[] = {se::kHitLight,   se::kHitMedium,   se::kHitHeavy,   se::kHitCrushing,
                              se::kBlastSmall, se::kBlastMedium, se::kBlastLarge, se::kExplosion};
  // With BPcount at 0 there is only noise and shaking. After that the blow numbers start at 0, and
  // swapping actor and target lets the other unit answer with the same number, whatever the first
  // strike returned.
  if (sendWork.BPcount > 0) {
    SendAttack(&baseBout.BPres, sendWork.BPcount - 1);
    std::swap(baseBout.BPres.actors[0], baseBout.BPres.target[0]);
    SendAttack(&baseBout.BPres, sendWork.BPcount - 1);
  }
  const int power = 2 + Frandom(6);
  const int frames = 5 + Frandom(5);
  BWadm.setvib(power, frames);
  SEplay(kClashes[Frandom(std::size(kClashes))]);
  ++sendWork.BPcount;
  baseFight.BPmode = kChoosePair;
}

void listDuellists(int sender) {
  // The lists are rebuilt before each pair is chosen, so a unit that fell in the last exchange
  // drops out.
  std::ranges::fill(baseBout.BPchs, 0);
  for (const int unit : {stageSymbol.Symchr, sender}) {
    if (unit == kNoUnit || tst_alive2(&Bchr[unit]) == kFallen) continue;
    const int team = teamOf(unit);
    baseBout.BPch[team][baseBout.BPchs[team]++] = unit;
  }
}

int announceOutcome(int teamsLeft) {
  // Only a lone team without a player unit is a loss. If both duellists fell, no team is left and
  // the duel counts as won.
  if (teamsLeft == 1 && baseBout.BPchs[kSidePlayer] == 0) {
    showBanner(32, MjColr, text::kDuelLost, text::kDuelLostDetail);
    return kSendSpent;
  }
  stageSymbol.SymbolOn = kNoSymbol;
  showBanner(32, MjColb, text::kDuelWon, text::kDuelWonDetail);
  SEplay(se::kClear);
  return kSendWon;
}

bool mayStrike(int team) { return baseBout.BPchs[team] > 0 && !baseFight.BPact[team]; }

void choosePair(int sender) {
  bool anyMayStrike = false;
  for (int side = 0; side < kSideCount; ++side) anyMayStrike |= mayStrike(side);
  if (!anyMayStrike) std::ranges::fill(baseFight.BPact, 0);
  baseBout.BPres.reset();
  // The draw repeats until it hits a team that may strike. It ends because the reset above frees
  // every listed team when none was free.
  int team = Frandom(kSideCount);
  while (!mayStrike(team)) team = Frandom(kSideCount);
  const int symbolTeam = teamOf(stageSymbol.Symchr);
  baseBout.BPres.actors[0] = baseBout.BPch[team][Frandom(baseBout.BPchs[team])];
  baseBout.BPres.target[0] = baseBout.BPch[symbolTeam][Frandom(baseBout.BPchs[symbolTeam])];
  // The target comes from the symbol's team, so when the symbol itself strikes, the sender takes
  // its place.
  if (baseBout.BPres.actors[0] == baseBout.BPres.target[0]) baseBout.BPres.target[0] = sender;
  baseBout.BPres.actorCount = baseBout.BPres.targetCount = 1;
  baseFight.BPact[symbolTeam] = 1;
  baseFight.BPmode = kStrike;
  sharedClocks.Btime = kBlowFrames;
}

}  // namespace

int JudgeSendCmd() {
  const stcDungeonDat* stage = DUNGEONgetAD(comd.currentStage.id);
  // The last test matters on its own: a kSymbolUnseen stage places no unit, and a won duel clears
  // Symchr.
  return stage && stage->symbolKind != kNoSymbol && stage->symbolKind <= kSymbolWaiting &&
         stageSymbol.Symchr != kNoUnit;
}

int SendEvent(int sender) {
  CHARACTER& unit = Bchr[sender];
  switch (sending.SendEventStep) {
    case kStrengthening: strengthenNext(unit); return kSendRunning;
    case kFarewell:
      showBanner(64, MjColr, text::kSentToSymbol, text::kFoesGrewBySend);
      unit.status->sentAway = 1;
      removeSender(unit);
      sending.SendEventStep = kStart;
      return kSendSpent;
    case kDuel: return runDuel(unit);
    default:
      sendWork.SenEventStart = 0;
      // Crimes decide only for player units; a sender of another side never duels here.
      sending.SendEventStep =
          unit.side != kSidePlayer || unit.status->crimes ? kStrengthening : kDuel;
      return kSendRunning;
  }
}

int SendBattle(int sender) {
  if (baseFight.BPmode == kStrike) {
    sharedClocks.Btime -= g_pause_incframe;
    if (sharedClocks.Btime <= 0) exchangeBlows();
  } else {
    listDuellists(sender);
    const int teams = kSideCount - std::ranges::count(baseBout.BPchs, 0);
    if (teams <= 1) return announceOutcome(teams);
    choosePair(sender);
  }
  pr_help(GetInProgramText(text::kDuelRaging));
  return kSendRunning;
}

int SendAttack(RESULT* result, int blow) {
  constexpr int kPhysicalBlow = 1;
  constexpr int kMagicBlow = 2;
  CHARACTER& attacker = Bchr[result->actors[0]];
  CHARACTER& target = Bchr[result->target[0]];
  // Guard falls by 10 points a blow and is gone from blow 10 on. It is worked out before SendLevel
  // is added, so a tall stack raises power but does not wear the guard down faster.
  const int guardPercent = std::max(100 - 10 * blow, 0);
  blow = std::min(blow, 49);
  if (attacker.status->side == kSidePlayer) blow += shots.SendLevel;

  const bool magic = attacker.status->stats[kStatAtk] < attacker.status->stats[kStatInt];
  std::int32_t& power = attacker.status->stats[magic ? kStatInt : kStatAtk];
  std::int32_t& guard = target.status->stats[magic ? kStatRes : kStatDef];
  const std::int64_t ownPower = power;
  const std::int64_t ownGuard = guard;
  // Blow 3 with SendLevel 2 counts as 5, so a power of 200 becomes (25 + 50) * 200 / 50 = 300,
  // against 70 percent of the guard.
  power = std::clamp<std::int64_t>((5 * blow + 50) * ownPower / 50, 0, INT32_MAX);
  guard = guardPercent * ownGuard / 100;

  result->skillId = magic ? kMagicBlow : kPhysicalBlow;
  Bmagic_1(0, result, &attacker, &target);
  Attack(&attacker, &target, result, 0, 0, 0);
  // The scaled values were written into the units' real stats for the two calls above. Left there,
  // they would be scaled again at the next blow.
  power = ownPower;
  guard = ownGuard;
  return target.status->hp <= 0 ? -1 : 0;
}

int SendEventEnemy(int sender) {
  const STATUS& gift = *Bchr[sender].status;
  if (sending.SendEventStep != kEnemyStrengthening) {
    for (int i = 0; i < kMaxUnits; ++i) {
      const bool living = tst_alive2(&Bchr[i]) != kFallen;
      // The gains are fixed before any level is given, since the distance to kMaxLevel shrinks
      // with each portion.
      sendWork.levelGains[i] =
          living ? std::min<int>(gift.level, kMaxLevel - Bchr[i].status->level) : 0;
    }
    sending.SendEventStep = kEnemyStrengthening;
    sendWork.SenEventStart = sendWork.SenEventLvStart = 0;
    return 0;
  }

  CHARACTER* receiver = nextReceiver(sender);
  if (!receiver) {
    sending.SendEventStep = kStart;
    return 1;
  }
  const int gain = sendWork.levelGains[sendWork.SenEventStart];
  // If kLevelsPerFrame were 10, a gain of 23 would come as 10, 10 and 3. A gain of 20 or of 0 ends
  // with a portion of 0 levels, which is still needed to hand over HP and SP.
  const bool last = sendWork.SenEventLvStart++ >= gain / kLevelsPerFrame;
  grantLevels(*receiver->status, last ? gain % kLevelsPerFrame : kLevelsPerFrame);
  makestatus(receiver->status, last ? get_status_boost(receiver) : 0, 1);
  get_status_mvboost(receiver);
  if (last) handOverVigour(gift, *receiver);
  return 0;
}
