// Attacks that neighbours or a carried tower join. Partner k strikes with the result Bres2[k],
// under a script of its own; the leader's script says when the attack is done.
#include <algorithm>

#include "game/battle/action/action_steps.h"
#include "game/battle/action/execution.h"
#include "game/battle/action/partners.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/battle_state.h"
#include "game/battle/lift/stacks.h"
#include "game/battle/scene/mode_steps.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/formulas.h"
#include "game/rules/unit/creation.h"
#include "game/rules/world_camera.h"
#include "game/script/events.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/scene_objects.h"
#include "library/legacy_pad.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"

namespace {

constexpr int kCloseUp = 700;
constexpr int kFullTeamPartners = 3;
/// The variant that a rare team attack takes.
constexpr int kRareVariant = 2;

// The terms of a script's id.
constexpr int kPerAttacker = 100000;
constexpr int kPerVariant = 10000;
constexpr int kMonsterScripts = 100 * kWeaponMonster;
constexpr int kLeaderPlace = 1;
constexpr int kFirstPartnerPlace = 2;

// The leader must already be actors[0] and have a target. When the attack is full, nothing is
// changed, so partner k stays both actors[k + 1] and Bres2[k].
void join(RESULT& attack, int partner) {
  if (attack.actorCount == kMaxActors) return;
  attack.actors[attack.actorCount++] = partner;
  RESULT& blow = Bres2[attack.partnerCount++];
  blow.reset();
  blow.actors[blow.actorCount++] = partner;
  blow.target[blow.targetCount++] = attack.target[0];
  blow.facing = attack.facing;
  blow.aimX = actorOf(attack).pos.x;
  blow.aimZ = actorOf(attack).pos.z;
}

void gatherNeighbours(RESULT& attack, int distance) {
  std::int16_t around[kMaxUnits];
  const int count = getPT(&actorOf(attack), around, attack.facing);
  // Neighbours help only against a target on the next panel.
  if (distance != 1) return;
  for (int i = 0; i < count; ++i) {
    // The target may itself be an ally beside the leader.
    if (around[i] == attack.target[0]) continue;
    const int chance = get_ptper(attack.actors[0], around[i]);
    // The draw runs from 0 to 100, so a chance of 100 always succeeds. Zero is ruled out first,
    // because a draw of 0 would pass it.
    if (chance != 0 && Frandom(101) <= chance) join(attack, around[i]);
  }
}

void gatherTower(RESULT& attack, int distance) {
  short tower[kMaxUnits];
  const int count = getTW(&actorOf(attack), tower);
  // Each carried unit adds a panel of reach: with two of them the tower strikes up to 3 panels
  // away. Its members join without a draw.
  if (distance > count + 1) return;
  for (int i = 0; i < count; ++i) {
    if (tower[i] != attack.target[0]) join(attack, tower[i]);
  }
}

// The view covers the partners joined so far, so take it after gathering.
std::span<RESULT> partnerBlows(const RESULT& attack) {
  return {Bres2, static_cast<std::size_t>(attack.partnerCount)};
}

void readyPartner(RESULT& blow) {
  blow.chain = combo.ATcombs;
  actorOf(blow).facing = blow.facing;
}

void openTeamAttack(RESULT& attack, int side) {
  const CHARACTER& leader = actorOf(attack);
  const int partners = attack.partnerCount;
  if (combo.ATcombs != 0) countFeat(leader.status->combos);
  f_on(flag::kTeamAttack);
  // The second flag tells the number of partners, for instance kTeamAttack + 2 for two.
  f_on(flag::kTeamAttack + partners);
  sceneObjects.Bcp.setview(0);
  sceneObjects.CameraMode = kFollowNothing;
  BWadm.zoom(kCloseUp, 15);
  BWadm.move(leader.pos.x, leader.pos.y, leader.pos.z, 15);

  const int opening = event::kTeamAttackOpeningBase + (partners + 1) * kPerAttacker;
  ev_call(opening, &attack);
  f_on(flag::kVariantFirst + Frandom(3));
  if (partners == kFullTeamPartners) {
    // 25 of the 101 possible draws make a full team's attack rare. Short scripts have no rare
    // form, so the flag is taken back.
    if (Frandom(101) <= 24) f_on(flag::kRareTeamAttack);
    if (usesShortScripts(side)) f_off(flag::kRareTeamAttack);
  }
  for (int k = 0; k < partners; ++k) {
    readyPartner(Bres2[k]);
    // With two partners the leader opens with base + 300000, and the partners use the next two
    // ids.
    ev_call(opening + k + 1, &Bres2[k]);
  }
  // Two partners give 140, which pauses() counts down before the blows are worked out.
  actionInProgress.ABtime = 120 + 10 * partners;
  attack.step = kActionTeam;
}

void openTowerAttack(RESULT& attack) {
  f_on(flag::kTowerAttack);
  // Includes the leader, so two partners set three flags.
  for (int place = 0; place <= attack.partnerCount; ++place) {
    f_on(flag::kTowerAttackMemberFirst + place);
  }
  BWadm.zoom(kCloseUp, 10);
  comd.cameraDistance = kZoomNear;
  std::ranges::for_each(partnerBlows(attack), readyPartner);
  attack.step = kActionTower;
}

// The call that uses up the remaining time still reports a pause; the attack goes on with the call
// after it.
bool pauses() {
  if (actionInProgress.ABtime <= 0) return false;
  actionInProgress.ABtime -= g_pause_incframe;
  return true;
}

/// Works out partner k's blow, and returns the partner.
const CHARACTER& strikeAsPartner(const RESULT& attack, int k) {
  RESULT& blow = Bres2[k];
  blow.sideGrade[k] = kFromFront;
  blow.halveFlag = 1;
  // Takes the leader's present facing, which may differ from the one stored by join.
  blow.facing = actorOf(attack).facing;
  blow.chain = combo.ATcombs;
  Battack_1(&blow, &actorOf(blow), &firstTargetOf(attack));
  return actorOf(blow);
}

/// `place` includes the offset of a short script.
int towerScriptOf(const CHARACTER& unit, int place, bool isLeader) {
  if (!getChrType(unit.status)) return event::kTowerAttackBase + weaponScriptOffset(unit) + place;
  const int classId = unit.status->classId;
  int family = cls::family(classId);
  // This class has no look of its own and uses Glowhare's scripts.
  if (classId == cls::kStrawmanBorrower) family = cls::kGlowhare;
  // Only a leader is looked up by its class id, and only up to kMonsterFirst; partners go by
  // family.
  if (isLeader && classId <= cls::kMonsterFirst) family = classId;
  const int own = event::kTowerAttackBase + family + place;
  return ev_test(own) >= 0 ? own : event::kTowerAttackBase + kMonsterScripts + place;
}

// Returns 0 to 2 for a smaller team. A full team gets 2 only as a rare attack, and has 3 as an
// extra variant.
int drawVariant(int partners) {
  if (f_get(flag::kRareTeamAttack)) return kRareVariant;
  const bool fullTeam = partners == kFullTeamPartners;
  int variant = kRareVariant;
  if (partners <= kFullTeamPartners) variant = Frandom(fullTeam ? 4 : 3);
  // Relies on the force flags having consecutive numbers. When several are set, the last one wins.
  for (int forced = 0; forced <= kRareVariant; ++forced) {
    if (f_get(flag::kForceVariant1 + forced)) variant = forced;
  }
  if (!fullTeam) return variant;
  if (f_get(flag::kForceVariant4)) return 3;
  // A 2 that was drawn or forced is replaced by 0 or 1. Without flags a full team thus gets
  // variant 3 in a quarter of the cases, and 0 and 1 in three eighths each.
  return variant == kRareVariant ? Frandom(2) : variant;
}

/// What a member's script adds to the team's id, before its place.
int teamScriptOffset(const CHARACTER& unit, int variant, bool brief) {
  // Short scripts differ neither by variant nor by weapon.
  if (brief) return event::kShortOffset;
  return variant * kPerVariant +
         (getChrType(unit.status) ? kMonsterScripts : weaponScriptOffset(unit));
}

}  // namespace

void gatherPartners(RESULT& attack) {
  const CHARACTER& leader = actorOf(attack);
  if (combo.ATcombs != 0) countFeat(leader.status->combos);
  // A counterattack is fought alone.
  if (attack.counterDepth != 0) return;
  const int distance = panelDistance(leader, firstTargetOf(attack));
  if (leader.carryIdx < 0) {
    gatherNeighbours(attack, distance);
  } else {
    gatherTower(attack, distance);
  }

  // Runs after gathering, when all members are known. With leader 5 and partners 8 and 9, the
  // blows list 8, 5, 9 and 9, 5, 8: each striker first, then the others.
  for (RESULT& blow : partnerBlows(attack)) {
    for (const int member : std::span(attack.actors, attack.actorCount)) {
      if (member != blow.actors[0]) blow.actors[blow.actorCount++] = member;
    }
    blow.partnerCount = blow.actorCount - 1;
  }
}

void openJointAttack(RESULT& attack, int side) {
  // The same test as in gatherPartners, so the opening fits the way in which the partners were
  // found.
  if (actorOf(attack).carryIdx < 0) {
    openTeamAttack(attack, side);
  } else {
    openTowerAttack(attack);
  }
}

void runTowerAttack(RESULT& attack, int side) {
  if (pauses()) return;
  const CHARACTER& leader = actorOf(attack);
  Battack_1(&attack, &leader, &firstTargetOf(attack));
  // Kept after the leader's blow but before those of the partners.
  actionInProgress.tw_same_comb = leader.comboCount;
  actionInProgress.tw_recive_comb = leader.receiveCount;
  countFeat(leader.status->towerAttacks);

  const int brief = usesShortScripts(side) ? event::kShortOffset : 0;
  // The leader decides for all: if its own script cannot start, the partners use the plain ones
  // too, so that the scripts belong together.
  const bool ownScripts = ev_call(towerScriptOf(leader, brief + kLeaderPlace, true), &attack) >= 0;
  if (!ownScripts) presentOrFinish(event::kTowerAttackBase + brief + kLeaderPlace, &attack);
  for (int k = 0; k < attack.partnerCount; ++k) {
    const CHARACTER& partner = strikeAsPartner(attack, k);
    countFeat(partner.status->towerAttacks);
    const int place = brief + kFirstPartnerPlace + k;
    // A single partner without a script of its own falls back alone, and the others keep theirs.
    if (!ownScripts || ev_call(towerScriptOf(partner, place, false), &Bres2[k]) < 0) {
      presentOrFinish(event::kTowerAttackBase + place, &Bres2[k]);
    }
  }
  attack.step = kActionShowing;
}

void runTeamAttack(RESULT& attack, int side) {
  // The opening scripts must have ended as well as the pause.
  if (pauses() || gCheckBattleScriptRun()) return;
  const CHARACTER& leader = actorOf(attack);
  Battack_1(&attack, &leader, &firstTargetOf(attack));
  countFeat(leader.status->teamAttacks);

  // Must come before the rare flag is cleared, since the draw reads it.
  const int variant = drawVariant(attack.partnerCount);
  const bool brief = usesShortScripts(side);
  if (brief) f_off(flag::kRareTeamAttack);
  // A full team with variant 1 uses base + 410000 plus each member's weapon or monster offset. The
  // leader adds 1 and the partners 2, 3 and 4.
  const int team = event::kTeamAttackBase + (attack.partnerCount + 1) * kPerAttacker;
  const bool ownScripts =
      ev_call(team + teamScriptOffset(leader, variant, brief) + kLeaderPlace, &attack) >= 0;
  if (!ownScripts) presentOrFinish(team + kLeaderPlace, &attack);
  for (int k = 0; k < attack.partnerCount; ++k) {
    const CHARACTER& partner = strikeAsPartner(attack, k);
    countFeat(partner.status->teamAttacks);
    const int plain = team + kFirstPartnerPlace + k;
    if (!ownScripts || ev_call(plain + teamScriptOffset(partner, variant, brief), &Bres2[k]) < 0) {
      presentOrFinish(plain, &Bres2[k]);
    }
  }
  attack.step = kActionShowing;
}
