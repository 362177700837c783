// The markers above a unit: its ailments, its turn state or countdown, and its curse.
#include <algorithm>

#include "game/battle/battle_state.h"
#include "game/units/map_unit.h"
#include "game/units/objects/sprite_player.h"
#include "records/ids/animations.h"

namespace {

// World units above the unit's feet.
constexpr float kStateHeight = 10;
constexpr float kCurseHeight = 12;
constexpr float kConditionHeight = 13;
/// Brings a carrier's markers in front of its load.
constexpr int kCarrierDepth = 200;
constexpr int kConditionDrawLevel = 7;

// cond_job moves on to the next ailment after this many calls.
constexpr int kFramesPerAilment = 60;
/// Listed among the ailments while the stage forbids a command.
constexpr int kForbiddenCommand = 8;

// Sequences.
constexpr int kAilmentBase = 12;
constexpr int kActedMarker = 14;
constexpr int kPartlyActedMarker = 15;
constexpr int kCountdownZero = 19;
constexpr int kCurseBase = 28;
constexpr int kHighestCountdown = 10;
constexpr int kHighestCurse = 11;

void place(const CHARACTER& unit, const UnitOverlay& overlay, float height) {
  // Up is the negative y direction, so the height is subtracted.
  overlay.player->SetPos(unit.pos.x, unit.pos.y - height, unit.pos.z, 0);
}

void follow(const CHARACTER& unit, const UnitOverlay& overlay, float height, int depth) {
  if (!overlay.player) return;
  place(unit, overlay, height);
  overlay.player->SetDepthOffset(unit.depthOffset + depth, kWholeSprite);
}

int depthOverLoad(const CHARACTER& unit, int depth) {
  return unit.carryIdx >= 0 ? depth + kCarrierDepth : depth;
}

/// Brings an overlay to a sequence; with 0 its player goes back to the pool.
void show(CHARACTER& unit, UnitOverlay& overlay, int sequence, void (CHARACTER::*create)()) {
  // Called every frame with the wanted sequence; without this test the animation would restart
  // each time and stay on its start.
  if (sequence == overlay.sequence) return;
  if (sequence == 0) {
    releasePlayer(overlay.player);
    overlay.sequence = 0;
    return;
  }
  (unit.*create)();
  // When no player could be had, the overlay's sequence stays unchanged, so the next call tries
  // again.
  if (!overlay.player) return;
  overlay.player->RenderPlay(0);
  overlay.player->SetSeq(sequence, false, 0);
  overlay.player->SetView(true);
  overlay.player->UpdateGroup();
  overlay.sequence = sequence;
}

void resume(const CHARACTER& unit, const UnitOverlay& overlay, float height) {
  if (!overlay.player || overlay.sequence == 0) return;
  // The jobs do nothing while the overlays are off, so the unit may have moved and the marker is
  // placed anew before it shows.
  place(unit, overlay, height);
  overlay.player->RenderPlay(0);
  overlay.player->SetView(true);
}

void suspend(const UnitOverlay& overlay) {
  if (!overlay.player) return;
  overlay.player->RenderStop();
  overlay.player->SetView(false);
}

/// Returns how many there are.
int listAilments(CHARACTER& unit) {
  int count = 0;
  for (int ailment = kAilmentPoison; ailment <= kAilmentCount; ++ailment) {
    // Packs the active ailments to the front of the list. Entries from the returned count on are
    // leftovers and must not be read.
    if (unit.status->conditions[ailment] != 0) unit.ailments[count++] = ailment;
  }
  if (unit.side == kSidePlayer && stageScene.CmdImpossible)
    unit.ailments[count++] = kForbiddenCommand;
  return count;
}

int turnMarker(const CHARACTER& unit) {
  // Units out of play or held by another show no turn marker, even when they have acted.
  if (unit.outOfPlay || unit.holderIdx >= 0) return 0;
  if (unit.restTurns != 0 || unit.actState == kActed) return kActedMarker;
  return unit.actState == kPartlyActed ? kPartlyActedMarker : 0;
}

}  // namespace

void CHARACTER::set_RenderCond(int on) {
  // Also gates cond_job, end_job and curse_job, which would otherwise go on changing the markers
  // that are suspended here.
  overlaysOn = on != 0;
  if (on) {
    resume(*this, stateOverlay, kStateHeight);
    resume(*this, conditionOverlay, kConditionHeight);
    resume(*this, curseOverlay, kCurseHeight);
  } else {
    suspend(stateOverlay);
    suspend(conditionOverlay);
    suspend(curseOverlay);
  }
}

void CHARACTER::cond_obj_set() {
  if (conditionOverlay.player) return;
  conditionOverlay.player = newWorldPlayer(anm::kConditions, 0);
  if (conditionOverlay.player) conditionOverlay.player->SetDrawLevel(kConditionDrawLevel);
}

void CHARACTER::end_obj_set() {
  if (!stateOverlay.player) stateOverlay.player = newWorldPlayer(anm::kMarkers, 0);
}

void CHARACTER::curse_obj_set() {
  if (!curseOverlay.player) curseOverlay.player = startWorldPlayer(anm::kMarkers, 0);
}

void CHARACTER::cond_obj_destroy() { releasePlayer(conditionOverlay.player); }
void CHARACTER::end_obj_destroy() { releasePlayer(stateOverlay.player); }
void CHARACTER::curse_obj_destroy() { releasePlayer(curseOverlay.player); }

// Shows the unit's ailments in turn. ailmentIndex counts from 1, and 0 means idle: with two
// ailments it runs 1, 2, 1, 2, a step every kFramesPerAilment calls.
void CHARACTER::cond_job(int depth) {
  if (!active || !overlaysOn) return;
  const int count = listAilments(*this);
  if (--ailmentTimer <= 0) {
    ailmentTimer = kFramesPerAilment;
    ++ailmentIndex;
  }
  // Wraps the cycle, and also catches a list that became shorter since the last call, so the read
  // below stays within the listed ailments.
  if (ailmentIndex > count) ailmentIndex = 1;

  if (ailmentIndex != 0) {
    const bool none = count == 0 || holderIdx >= 0 || outOfPlay;
    const int sequence = none ? 0 : kAilmentBase + ailments[ailmentIndex - 1];
    // Must precede show, which sets the sequence to 0. The index then rests at 0 until the timer
    // next runs out, so a new ailment can wait up to 60 calls for its marker.
    if (none && conditionOverlay.sequence != 0) ailmentIndex = 0;
    show(*this, conditionOverlay, sequence, &CHARACTER::cond_obj_set);
  }
  follow(*this, conditionOverlay, kConditionHeight, depthOverLoad(*this, depth));
}

void CHARACTER::end_job(int depth) {
  if (!active || !overlaysOn) return;
  show(*this, stateOverlay, turnMarker(*this), &CHARACTER::end_obj_set);
  if (!outOfPlay) follow(*this, stateOverlay, kStateHeight, depthOverLoad(*this, depth));
}

// Moves an existing marker without choosing a new one. It takes the depth as given, with no shift
// for a carrier, and does not look at overlaysOn.
void CHARACTER::end_job2(int depth) {
  if (active && visible && stateOverlay.sequence != 0) {
    follow(*this, stateOverlay, kStateHeight, depth);
  }
}

// Shows the countdown of a unit that is leaving, or will be next. It shares stateOverlay with
// end_job, so whichever ran last decides the marker.
void CHARACTER::send_job() {
  if (!active || side == kSidePlayer) return;
  const bool counting = (aiMode == kAiLeaving || aiModeNext == kAiLeaving) && aiModeTimer >= 0;
  // A timer of 3 gives sequence 22; 10 and anything above share sequence 29. A negative timer
  // shows nothing.
  const int numeral = kCountdownZero + std::min<int>(aiModeTimer, kHighestCountdown);
  show(*this, stateOverlay, counting ? numeral : 0, &CHARACTER::end_obj_set);
}

void CHARACTER::curse_job(int depth) {
  if (!active || !overlaysOn || side != kSidePlayer) return;
  // Three turns give sequence 31, and counts above 11 show as 11. At 0 the marker is removed.
  const int numeral = kCurseBase + std::min<int>(doomTurns, kHighestCurse);
  show(*this, curseOverlay, doomTurns > 0 ? numeral : 0, &CHARACTER::curse_obj_set);
  follow(*this, curseOverlay, kCurseHeight, depthOverLoad(*this, depth));
}
