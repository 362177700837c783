/*
 * Draws, counts and shows the votes of a session. openVote empties the shared ballot;
 * castPlayersVote and castSenatorsVote add to it, withdrawVote takes away, and countVotes turns it
 * into the outcome. The ballot keeps points, which decide, apart from heads. A vote also puts a
 * senator on a side, and withdrawVote works back from that side to the vote, so the two have to
 * agree.
 */
#include "game/assembly/session/ballot.h"

#include <algorithm>

#include "game/assembly/senate/favour.h"
#include "game/assembly/session/chamber.h"
#include "game/battle/scene/mode_steps.h"
#include "game/rules/world_camera.h"
#include "game/units/effects/starters.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/scene_objects.h"
#include "library/random.h"
#include "library/sound/front_end.h"
#include "records/ids/animations.h"
#include "records/ids/class_lists.h"
#include "records/ids/sounds.h"
#include "records/status.h"

namespace {

constexpr int kPointsPerWeight = 10;
constexpr int kAbstained = 255;
/// Above any draw.
constexpr int kCertainYes = 101;
static_assert(std::size(voice::kFactionYes) == std::size(cls::kFactions));

int weightOf(const CHARACTER& unit) {
  return unit.senator ? static_cast<int>(getOBopinion(unit.senator)) : seats.UserOpinion;
}

int& pointsFor(Vote vote) { return vote == Vote::kYes ? ballot.CMyes : ballot.CMno; }
int& headsFor(Vote vote) { return vote == Vote::kYes ? ballot.CMyes2 : ballot.CMno2; }

// Weight 1 is light, 5 middling and any other heavy. The three pictures of a vote are neighbours,
// so a yes of weight 5 gives 2 + 1 = 3.
int markFor(Vote vote, int weight) {
  const int light = vote == Vote::kYes ? vote_mark::kLightYes : vote_mark::kLightNo;
  return light + (weight == 1 ? 0 : weight == 5 ? 1 : 2);
}

// Rolls for an ailment, then the vote, and for a dazed senator once more, which turns the vote
// round in 50 of 101 cases, even one that was certain. Moving a draw would change the results of
// those after it.
Vote drawVote(CHARACTER& senator) {
  const int limit = isCertainToPass() ? kCertainYes : yesLimit(senator.sessionFavour);
  drawAilment(senator);
  bool yes = Frandom(101) <= limit;
  if (senator.status->conditions[kAilmentDaze] && Frandom(101) >= 51) yes = !yes;
  return yes ? Vote::kYes : Vote::kNo;
}

}  // namespace

int sideOf(Vote vote) {
  // With WSend at 0 a yes is neutral and a no hostile; otherwise it is the reverse.
  return (vote == Vote::kYes) != (sessionMatter.WSend != 0) ? kSideNeutral : kSideEnemy;
}

void takeSide(CHARACTER& unit, Vote vote) {
  unit.side = unit.status->side = sideOf(vote);
  unit.aiMode = unit.side == kSideEnemy ? kAiActing : kAiPassive;
}

// At favour 0 the draws from 0 to 50 are a yes, 51 of 101. The bounds leave even the most hostile
// senator 3 draws for a yes, and the most devoted 3 for a no.
int yesLimit(int favour) { return std::clamp(favour + 50, 2, 97); }

void addVote(CHARACTER& unit, Vote vote) {
  pointsFor(vote) += kPointsPerWeight * weightOf(unit);
  ++headsFor(vote);
  if (unit.senator) unit.vote = vote == Vote::kYes;
}

void withdrawVote(const CHARACTER& unit) {
  const bool withTheAyes = (unit.side == kSideEnemy) == (sideOf(Vote::kYes) == kSideEnemy);
  const Vote vote = withTheAyes ? Vote::kYes : Vote::kNo;
  pointsFor(vote) = std::max(pointsFor(vote) - kPointsPerWeight * weightOf(unit), 0);
  --headsFor(vote);
}

void showMark(const CHARACTER& unit, int mark) {
  const WorldPos& place = unit.moveTarget;
  const float position[] = {place.x, place.y - 12, place.z, 1000};
  ef_call2D(anm::kConditions, mark, kUntilCancelled, 100, 100, position, &BWadm, kEffect2dInScene);
}

void stepForward(CHARACTER& unit) {
  const SeatOffset ahead = neighbourOffsets(unit.facing)[0];
  const WorldPos to = chamberFloor(unit.moveTarget.x + ahead.x / 2 * kCellSize,
                                   unit.moveTarget.z + ahead.z / 2 * kCellSize);
  unit.Jmove(to.x, to.y, to.z, 9, 10);
  strikePose(unit, action::kCheer);
}

void speakVote(int classId, Vote vote) {
  const auto faction = std::ranges::find(cls::kFactions, classId);
  if (faction == std::end(cls::kFactions)) return;
  speakVoice(voice::kFactionYes[faction - std::begin(cls::kFactions)], vote);
}

void speakVoice(int yesVoice, Vote vote) { SndVoice_Play(yesVoice + (vote == Vote::kNo), 128); }

void playSnore() { SndSe_Play(se::kSnore, SE_VOL, 16000); }

void openVote() {
  constexpr int kFrames = 30;
  legendaryActs.LegendSenatorStep = legendaryActs.LegendSenatorEvents =
      legendaryActs.LegendSenators = 0;
  sessionStep.WStime = 0;
  ballot = {};
  sceneObjects.CameraMode = kFollowNothing;
  lookAt(WorldPos{MAP_X_PLUS + 180, -27, MAP_Z_PLUS + 144}, kFrames);
  BWadm.rot(kStandardPitch, 45 * kDegreesToRadians, 0, kFrames);
  BWadm.zoom(1600, kFrames);
  Relief.wantedSequence = vote_mark::kBoard;
  showWantedSequence(Relief, false, 0);
  Relief.setview(1);
  sceneObjects.StopTime = -40;
  ef_call2D_run();
}

void castPlayersVote() {
  const Vote vote = seats.UserOpinionType == 0 ? Vote::kYes : Vote::kNo;
  pointsFor(vote) += seats.UserOpinion;
  ++headsFor(vote);
  CHARACTER* player = playerInSeat();
  // Without a figure in the chamber the vote still counts, but there is nobody to pose or to mark.
  if (!player) return;
  strikePose(*player, action::kCheer);
  if (vote == Vote::kNo) stepForward(*player);
  showMark(*player, vote == Vote::kYes ? vote_mark::kHeavyYes : vote_mark::kHeavyNo);
}

void castSenatorsVote(CHARACTER& senator) {
  const Vote vote = drawVote(senator);
  takeSide(senator, vote);
  clearTint(senator);
  // A sleeper has taken a side above, but adds no points or heads; 255 sets the vote apart from
  // the 0 and 1 that addVote stores.
  if (isAsleep(senator)) {
    senator.vote = kAbstained;
    showMark(senator, vote_mark::kAbstained);
    playSnore();
  } else {
    addVote(senator, vote);
    if (vote == Vote::kNo) stepForward(senator);
    showMark(senator, markFor(vote, weightOf(senator)));
    speakVote(senator.status->classId, vote);
  }
  senator.set_RenderHp(senator.status->hp, 0);
}

void countVotes() {
  // Lifts a certain petition just over the noes: 30 against 50 becomes 51.
  if (isCertainToPass() && ballot.CMyes <= ballot.CMno) ballot.CMyes = ballot.CMno + 1;
  sessionOutcome.MOyes = ballot.CMyes > ballot.CMno;
}
