// The fight inside the base panel, between those who wait there and an enemy that was thrown in.
#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

#include "game/battle/action/landmarks.h"
#include "game/battle/battle_state.h"
#include "game/battle/menu/base_panel.h"
#include "game/battle/scene/command_state.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/campaign/score_lock.h"
#include "game/rules/combat/formulas.h"
#include "game/rules/item/collection.h"
#include "game/rules/tables.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/rules/world_camera.h"
#include "game/units/apply_result.h"
#include "game/units/base_and_gates.h"
#include "game/units/effects/popups.h"
#include "game/units/effects/starters.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/placement.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "library/random.h"
#include "records/ids/animations.h"
#include "records/ids/classes.h"
#include "records/ids/skills.h"
#include "records/ids/sounds.h"
#include "shell/draw/windows.h"
#include "shell/text/program_text.h"
#include "texts/battle_menus.h"
#include "ui/widgets/widgets.h"

namespace {

/// After holding out this often, an enemy has overrun the base.
constexpr int kHoldsToOverrun = 11;
/// The first bouts are only show.
constexpr int kOpeningBouts = 2;
constexpr int kMaxCountedCaptures = 30000;
// The rows of the skill table that stand for a strike.
constexpr int kBodilyStrike = 1;
constexpr int kMagicalStrike = 2;

bool canFight(const STATUS& member) {
  // The side is checked first because groupBySide uses it as an index into BPch and BPchs.
  return member.side < kSideCount && tst_base_chr(&member) == 0;
}

/// Returns how many sides are left.
int groupBySide() {
  // The lists are rebuilt before every pairing, since members may have fallen in the last bout.
  std::ranges::fill(baseBout.BPchs, 0);
  for (int slot = 0; slot < comd.activeCount; ++slot) {
    STATUS& member = comd.roster[slot];
    if (!canFight(member)) continue;
    // Once the intruders have held out often enough, the player's members are felled here instead
    // of being listed. Their side is then empty, and finishFight finds the base lost.
    if (member.side == kSidePlayer && baseFight.BPend >= kHoldsToOverrun) {
      member.hp = 0;
    } else {
      baseBout.BPch[member.side][baseBout.BPchs[member.side]++] = slot;
    }
  }
  return kSideCount - std::ranges::count(baseBout.BPchs, 0);
}

void announce(const int* colour, int firstLine, int secondLine) {
  mes_call(kAutomatic, 48, kAutomatic, 2, 90, colour, GetInProgramText(firstLine),
           GetInProgramText(secondLine), 0);
}

void loseBase() {
  for (CHARACTER& unit : Bchr) unit.fromBase = 0;
  announce(MjColr, text::kDisaster, text::kBaseDestroyed);
  comd.basePresent = 0;
  baseRoster.base_on = 0;
  DestroyBasePanel();
  // Without a roster slot for the intruder there is no record to bring back out onto the map.
  if (baseBout.BPchr < 0) return;

  // The fight was fought on the roster record, so its hp and condition are copied to the unit
  // before being shown. The slot is deleted last, as the copy reads from it.
  CHARACTER& intruder = Bchr[baseBout.CCHchr];
  *intruder.status = comd.roster[baseBout.BPchr];
  intruder.poseNo = kPoseIdle;
  intruder.setview(1);
  intruder.set_RenderHp(intruder.status->hp, 1);
  intruder.set_RenderCond(1);
  delete_char(baseBout.BPchr);
}

void recruit(STATUS& captive) {
  for (int i = 0; i < captive.skillCount; ++i) {
    // Every skill restarts at level 1, with the experience that belongs to that level, whatever
    // the captive had learnt as an enemy.
    captive.skillLevels[i] = 1;
    captive.skillExp[i] = get_mgxp(&captive, captive.skillIds[i], 1);
  }
  sub_magic(&captive, skill::kBecomeWeapon);
  captive.side = kSidePlayer;

  if (!gGetSKeeperDataNotSetFlag()) {
    comd.bestCapturedLevel =
        std::max(comd.bestCapturedLevel, std::min<int>(captive.level, kMaxLevel));
  }
  for (const ITEM& item : captive.equipment) gSetItemCollectionData(&item);
  comd.monstersCaptured = std::min(comd.monstersCaptured + 1, kMaxCountedCaptures);
}

void finishFight(int sidesLeft) {
  comd.unitsInBase = std::min<int>(comd.unitsInBase, baseBout.BPchs[kSidePlayer]);
  // The base falls when the player has nobody left and exactly one other side still stands.
  if (baseBout.BPchs[kSidePlayer] == 0 && sidesLeft == 1) {
    loseBase();
  } else {
    announce(MjColb, text::kCaptureSucceeded, text::kCaptiveJoins);
    if (baseBout.BPchr >= 0) recruit(comd.roster[baseBout.BPchr]);
    Bchr[baseBout.CCHchr].destroy();
  }
  sceneObjects.CameraMode = 0;
  BWadm.zoom(comd.cameraDistance, 30);
}

int drawAttackingSide() {
  // BPact marks the sides that have struck in this round. When no listed side has a turn left the
  // marks are cleared: with two sides left, each strikes first once before either does so again.
  // At least one side must have members, or the draw below would not end.
  const auto hasTurn = [](int side) { return baseBout.BPchs[side] > 0 && !baseFight.BPact[side]; };
  constexpr int kSides[] = {kSidePlayer, kSideEnemy, kSideNeutral, kSideRival};
  if (std::ranges::none_of(kSides, hasTurn)) std::ranges::fill(baseFight.BPact, 0);
  int side;
  do side = Frandom(kSideCount);
  while (!hasTurn(side));
  return side;
}

int drawOpponentOf(int side) {
  int slot;
  // Draws among all active slots until one fits, so each possible opponent is equally likely and a
  // larger side is hit more often. It needs a fighter of another side to end.
  do slot = Frandom(comd.activeCount);
  while (comd.roster[slot].side == side || !canFight(comd.roster[slot]));
  return slot;
}

/// At least two sides must be left.
void choosePair() {
  baseBout.BPres.reset();
  const int side = drawAttackingSide();
  baseBout.BPres.actors[0] = baseBout.BPch[side][Frandom(baseBout.BPchs[side])];
  baseBout.BPres.target[0] = drawOpponentOf(side);
  baseBout.BPres.actorCount = baseBout.BPres.targetCount = 1;
  baseFight.BPact[side] = 1;
  baseFight.BPmode = kStrike;

  // Time until the bout is fought. A camera that starts far away gets 60 instead of 30, leaving it
  // longer to close in.
  sharedClocks.Btime = BWadm.dist > kZoomNear ? 60 : 30;
  sceneObjects.CameraMode = kFollowNothing;
  const WorldPos base = groundPointAt(baseLandmark().centre());
  BWadm.move(base.x, base.y, base.z, 15);
  BWadm.zoom(700, 30);
}

struct Burst {
  Burst(float spread, float drop) {
    const WorldPos base = groundPointAt(baseLandmark().centre());
    place[0] = base.x + jitter(spread);
    // Heights grow downward, so a positive drop lowers the effect and a negative one raises it.
    place[1] = base.y + drop;
    place[2] = base.z + jitter(spread);
  }

  // The random number runs from -30 to 29, so a spread of 3 gives offsets from -3 to 2.9.
  static float jitter(float spread) { return static_cast<float>(Frandom(60) - 30) * spread / 30; }

  void drawScale(int width, int height, int range) {
    scale[0] = width + Frandom(range);
    scale[1] = height + Frandom(range);
    scale[2] = width + Frandom(range);
  }

  void play(int effectNo, int brightness, int speed, int life) const {
    const int colour[] = {brightness, brightness, brightness, 100};
    ef_call(effectNo, place, rotation, colour, 0, scale, speed, 0, 0, life);
  }

  float place[3];
  int rotation[3] = {};
  int scale[3] = {};
};

void showScuffle() {
  constexpr int kSounds[] = {se::kHitLight,   se::kHitMedium,   se::kHitHeavy,   se::kHitCrushing,
                             se::kBlastSmall, se::kBlastMedium, se::kBlastLarge, se::kExplosion};
  BWadm.setvib(Frandom(6) + 2, 25);
  SEplay(kSounds[Frandom(std::size(kSounds))]);

  Burst smoke(3, 1);
  smoke.drawScale(100, 100, 50);
  smoke.play(effect::kSmoke, 150, 100, 30);

  Burst dust(3, 0);
  dust.drawScale(150, 300, 50);
  dust.play(effect::kDust, 100, 100, 45);

  Burst flash(1.5f, -1.5f);
  flash.rotation[1] = Frandom(90);
  flash.drawScale(80, 80, 20);
  flash.play(effect::kEarlyBurst, 80, 200, 50);
}

void fightBout() {
  // BPn counts the opening bouts too, so the first real one, at BPn 2, is passed to BPattack as
  // bout 0.
  if (baseFight.BPn >= kOpeningBouts) {
    BPattack(&baseBout.BPres, baseFight.BPn - kOpeningBouts);
    // The pair changes places so that the member struck first answers within the same bout.
    // choosePair resets the record afterwards.
    std::swap(baseBout.BPres.actors[0], baseBout.BPres.target[0]);
    BPattack(&baseBout.BPres, baseFight.BPn - kOpeningBouts);
  }
  showScuffle();
  ++baseFight.BPn;
  baseFight.BPmode = kChoosePair;
}

/// The percentage by which an intruder outdoes itself.
int drawFury(const STATUS& member) {
  if (member.side == kSidePlayer) return 0;
  // Without a rank this gives 25 to 74. Rank 2 adds 150 + 100, for 275 to 324.
  return Frandom(50) + 25 + (member.rank ? 150 + 50 * member.rank : 0);
}

/// Holds a stat at a percentage of itself for as long as it lives.
class ScaledStat {
 public:
  ScaledStat(std::int32_t& stat, int percent) : stat_(stat), saved_(stat) {
    // Multiplied in 64 bits and then capped, because a high stat times several hundred percent can
    // exceed 32 bits.
    stat = std::min<std::int64_t>(std::int64_t{stat} * percent / 100,
                                  std::numeric_limits<std::int32_t>::max());
  }
  // Puts the saved value back, so the roster keeps its real stat. Any other change made to the
  // stat in the meantime is lost.
  ~ScaledStat() { stat_ = saved_; }

 private:
  std::int32_t& stat_;
  std::int32_t saved_;
};

/// A member as a hidden unit outside Bchr, since the battle formulas work on units.
struct StandIn : CHARACTER {
  explicit StandIn(int member) : CHARACTER{} {
    const WorldPos base = groundPointAt(baseLandmark().centre());
    char_addPC_(this, member, base.x, base.y, base.z, 0);
    setview(0);
  }
  // A copy would make the destructor destroy the same unit twice.
  StandIn(const StandIn&) = delete;
  ~StandIn() { destroy2(); }
};

bool canBeCaptured(const STATUS& enemy) {
  // The leader must be at least of the enemy's level, and any rank rules capture out. BPattack
  // keeps an enemy that fails these tests at 1 hp.
  return enemy.classId >= cls::kMonsterFirst && getKdat(enemy.classId) >= 0 && enemy.rank == 0 &&
         comd.leaderLevel >= enemy.level && !enemy.weaponTurns && !enemy.protectedMark;
}

}  // namespace

int BPbattle() {
  // Refreshed at each call for canBeCaptured; while no such unit is active the last known level
  // stays.
  if (const STATUS* leader = findActiveUnit(comd.heroClass)) comd.leaderLevel = leader->level;

  if (baseFight.BPmode == kChoosePair) {
    const int sidesLeft = groupBySide();
    // Must come before choosePair, whose draws do not end when fewer than two sides are left.
    if (sidesLeft < 2) {
      finishFight(sidesLeft);
      return 1;
    }
    choosePair();
  } else {
    // Between pairing and bout each call only counts the clock down. fightBout then returns to
    // kChoosePair, so the sides are counted again before the next pair.
    sharedClocks.Btime -= F30;
    if (sharedClocks.Btime <= 0) fightBout();
  }
  pr_help(GetInProgramText(text::kBaseFightHelp));
  return 0;
}

void BPattack(RESULT* result, int bout) {
  STATUS& actor = comd.roster[result->actors[0]];
  STATUS& target = comd.roster[result->target[0]];
  const int actorFury = drawFury(actor);
  const int targetFury = drawFury(target);
  // The member strikes with the better of its two stats, and a tie goes to the bodily strike.
  const bool bodily = actor.stats[kStatAtk] >= actor.stats[kStatInt];
  result->skillId = bodily ? kBodilyStrike : kMagicalStrike;

  StandIn attacker(result->actors[0]);
  StandIn defender(result->target[0]);
  // A record of its own, because the rules take the numbers in a result for slots of Bchr.
  RESULT strike{};
  strike.reset();
  strike.skillId = result->skillId;
  strike.targetCount = 1;
  {
    // Strikes grow and guards shrink from bout to bout so that the fight comes to an end. Before
    // fury, bout 0 is 100% against 100%, bout 5 is 150% against 50%, and from bout 10 on the guard
    // is 0.
    const ScaledStat power(actor.stats[bodily ? kStatAtk : kStatInt], actorFury + 100 + 10 * bout);
    const ScaledStat guard(target.stats[bodily ? kStatDef : kStatSpd],
                           targetFury + std::max(100 - 10 * bout, 0));
    if (MAGICgetAD(strike.skillId)) {
      Bmagic_1(0, &strike, &attacker, &defender);
    } else {
      // Without its row every strike would miss, and the fight would never end.
      Battack_1(&strike, &attacker, &defender);
    }
  }
  // Applied after the block above has closed, so both stats are back at their real values when the
  // damage is dealt.
  Attack(&attacker, &defender, &strike, 0, 0, 1);

  // An enemy that cannot be captured survives a fatal strike with 1 hp. Each time counts in BPend,
  // and at kHoldsToOverrun groupBySide lets it overrun the base.
  if (target.side != kSidePlayer && target.hp <= 0 && !canBeCaptured(target)) {
    target.hp = 1;
    ++baseFight.BPend;
  }
}

int tst_base_chr(const STATUS* status) {
  // Compares addresses, so the caller must pass the roster record itself; a copy would not be
  // found on the map. StandIns lie outside Bchr and do not count as being away.
  const auto embodies = [=](const CHARACTER& unit) { return unit.active && unit.status == status; };
  const bool away = status->wielded || std::ranges::any_of(Bchr, embodies);
  // Returns 0 for a member who is in the base and able to fight, and -1 for one who is fallen,
  // wielded or out on the map.
  return tst_alive(status) == kFallen || away ? -1 : 0;
}
