/*
 * Runs the legendary senators' part of a session: the entrance of the first in the queue and,
 * later, one act after another from the queued units. job_LengendSenatorEvent is called once a
 * frame and takes the current unit through announce, perform, resolve and linger. Performing
 * enters the targets in the shared result Bres2[0] and starts its presentation; resolving waits
 * until that result is done, then changes the votes of those units and casts the legend's own. The
 * entrance uses the same result, so it must be over before the acts begin.
 */
#include "game/assembly/session/legendary.h"

#include <algorithm>
#include <span>
#include <vector>

#include "game/assembly/senate/favour.h"
#include "game/assembly/session/ballot.h"
#include "game/assembly/session/chamber.h"
#include "game/assembly/session/vote.h"
#include "game/battle/action/execution.h"
#include "game/battle/ai/planner.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/combat/result.h"
#include "game/rules/world_camera.h"
#include "game/script/script.h"
#include "game/units/effects/popups.h"
#include "game/units/effects/starters.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "library/random.h"
#include "library/sound/front_end.h"
#include "records/ids/animations.h"
#include "records/ids/class_lists.h"
#include "records/ids/events.h"
#include "records/ids/sounds.h"
#include "shell/draw/colors.h"
#include "shell/game_config.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/panels.h"
#include "texts/session.h"
#include "ui/name_language.h"

namespace {

// The value lives in legendaryActs.LegendSenatorStep between frames; linger sets it back to the
// first for the next unit.
enum Step { kStepAnnounce, kStepPerform, kStepResolve, kStepLinger };

struct Act {
  int text;  ///< Its second line is the next text.
  /// The neighbours that it needs one of, in the order of get_NearSeat.
  int firstSeat;
  // Zero for an act that needs nobody nearby, which chooseNeighbours then lets through with an
  // empty list.
  int seats;
  int yesVoice;  ///< Its faction's.
  // Applies to a No only; after a Yes the legend stays where it is.
  bool stepsForward;
  int closingFrames;
};
// In the order of the numbers 61 to 64, because legendIndex is the subscript. The strike looks at
// near_[2] and near_[3], the swaying at near_[0] to near_[3], the lulling at all eight.
constexpr Act kActs[] = {
    {text::kLegendStrikes, 2, 2, voice::kHoneybearYes, false, 60},
    {text::kLegendSways, 0, 4, voice::kGloamcatYes, true, 90},
    {text::kLegendLulls, 0, 8, voice::kGloamcatYes, false, 60},
    {text::kLegendJudges, 0, 0, voice::kEmberdrakeYes, true, 90},
};

/// How many seats down the row a strike reaches.
constexpr int kStrikeReach = 9;
constexpr int kChamberMiddle = 288;
constexpr int kSwayedTitle = 6;

/// The act under way. Nothing begins it anew: each step writes what the next one reads.
struct ActUnderWay {
  /// The acting senator's neighbours, and those of them that the act aims at.
  short near_[kNeighbourSeats];
  // Packed from the front; the entries from atks on hold kNoUnit. A strike overwrites the first
  // with the neighbour it draws.
  short atk[kNeighbourSeats];
  short atks;
  short wiatframe;  ///< Left of the pause after an act.
};
ActUnderWay actUnderWay;

RESULT& presentation() { return Bres2[0]; }

/// From 0.
int legendIndex(const CHARACTER& legend) {
  // 62 gives 1. A number outside 61 to 64, such as the 0 of a unit that is no senator, is clamped,
  // so kActs is not read past its ends.
  return std::clamp<int>(senatorNumber(legend), kLegendWhoStrikes, kLegendWhoDemands) -
         kLegendWhoStrikes;
}

const Act& actOf(const CHARACTER& legend) { return kActs[legendIndex(legend)]; }

const char* wordGap() { return isJapanese() ? "" : GetInProgramText(text::kWordGap); }

// Begins with the unit as sole actor, aiming at its own position with its present facing. The
// aiming methods then add targets and may turn it, so this has to run before them.
void preparePresentation(int unit) {
  RESULT& result = presentation();
  result.reset();
  result.actors[0] = unit;
  result.actorCount = 1;
  result.facing = Bchr[unit].facing;
  result.aimX = static_cast<std::int16_t>(Bchr[unit].pos.x);
  result.aimZ = static_cast<std::int16_t>(Bchr[unit].pos.z);
}

// Enters the unit in both lists under the same subscript. Once kMaxTargets are in, further units
// are dropped without notice.
void addTarget(int unit) {
  RESULT& result = presentation();
  if (result.targetCount == kMaxTargets) return;
  result.target[result.targetCount] = result.hit[result.targetCount] = unit;
  ++result.targetCount;
}

std::span<const std::int16_t> targets() {
  return std::span(presentation().target).first(presentation().targetCount);
}

/// A category that the shops or the item world can supply.
int drawWantedCategory() {
  // Categories count from 1, hence the + 1. Those that cannot be asked for are replaced rather
  // than drawn again, which makes charm and keepsake likelier than the others.
  const int category = Frandom(kItemCategoryCount) + 1;
  if (category == kCategoryUnworn) return kCategoryCharm;
  const bool unsupplied =
      category == kCategoryEmblem || category == kCategoryTreasure || category == kCategoryExit;
  return unsupplied ? kCategoryKeepsake : category;
}

// Within each of the three ranges the texts run parallel to the categories, so a category's
// distance from the first of its range is also its text's.
int textOfCategory(int category) {
  if (category <= kCategoryMonster) return text::kWantsFists + category - kCategoryFist;
  if (category <= kCategoryCharm) return text::kWantsArmour + category - kCategoryArmour;
  return text::kWantsKeepsake + category - kCategoryKeepsake;
}

// Clears the answer to any earlier demand before drawing. LegendSenatorItem then stays for the
// gift menu, where answerDemand compares it with the category of the gift.
void demandGift() {
  legendaryActs.LegendSenatorItemResult = 0;
  legendaryActs.LegendSenatorItem = drawWantedCategory();
  const char* wanted = GetInProgramText(textOfCategory(legendaryActs.LegendSenatorItem));
  script.jdginfo_copy2(wanted, wanted, 0);
  script.talkjobset(talk::kLegendDemand, 0, 0, nullptr);
}

/// False when nobody sits where the act could reach.
bool chooseNeighbours(CHARACTER& legend) {
  get_NearSeat(&legend, actUnderWay.near_, nullptr);
  std::ranges::fill(actUnderWay.atk, kNoUnit);
  actUnderWay.atks = 0;
  const Act& act = actOf(legend);
  for (const short unit : std::span(actUnderWay.near_).subspan(act.firstSeat, act.seats)) {
    if (unit != kNoUnit) actUnderWay.atk[actUnderWay.atks++] = unit;
  }
  return actUnderWay.atks > 0 || act.seats == 0;
}

void announceAct(CHARACTER& legend) {
  constexpr int kCameraFrames = 15;
  ef_call2D_cancel();
  if (senatorNumber(legend) == kLegendWhoStrikes) clearTint(legend);
  if (!chooseNeighbours(legend)) {
    // Passes over this legend entirely, its own vote included. The step is still kStepAnnounce, so
    // the next frame turns to the next in the queue.
    ++legendaryActs.LegendSenatorEvents;
    return;
  }
  const int firstLine = actOf(legend).text;
  // Only the second line changes for an unmet demand; performAct makes the same test to choose the
  // event.
  const bool slighted =
      senatorNumber(legend) == kLegendWhoDemands && !legendaryActs.LegendSenatorItemResult;
  char line[128];
  formatText(line, "%s%s%s%s%s", GetInProgramText(text::kLegendary), wordGap(), legend.status->name,
             wordGap(), GetInProgramText(firstLine));
  mes_call(kAutomatic, 58, 425, 2, 90, COL_Rw, line,
           GetInProgramText(slighted ? text::kLegendDispleased : firstLine + 1), 30);

  sceneObjects.CameraMode = kFollowNothing;
  BWadm.move(legend.pos.x, legend.pos.y - 10, legend.pos.z, kCameraFrames);
  if (legend.facing == 90) BWadm.rot2(0, -1.57077f, 0, kCameraFrames);
  BWadm.zoom(kZoomNear, kCameraFrames);
  legendaryActs.LegendSenatorStep = kStepPerform;
}

// Leaves out the legend itself, for the acts that search the whole unit table instead of the
// neighbouring seats.
bool isBystander(const CHARACTER& unit, const CHARACTER& legend) {
  return unit.active && &unit != &legend && tst_alive(unit.status) != kFallen;
}

void faceFrom(float x, float z, const CHARACTER& legend) {
  presentation().facing = getMU(static_cast<int>(x), static_cast<int>(z),
                                static_cast<int>(legend.pos.x), static_cast<int>(legend.pos.z));
}

// Draws one of the two seats beside the legend and carries on in that direction. With that
// neighbour one cell away in +x the step is (1, 0), and the cells from +1 to +9 are searched. The
// draw needs atks above 0, which holds because announceAct skips a strike without neighbours.
void aimDownTheRow(const CHARACTER& legend) {
  actUnderWay.atk[0] = actUnderWay.atk[Frandom(actUnderWay.atks)];
  const WorldPos& from = legend.moveTarget;
  const WorldPos& toward = Bchr[actUnderWay.atk[0]].moveTarget;
  const int stepX = static_cast<int>(toward.x / kCellSize - from.x / kCellSize);
  const int stepZ = static_cast<int>(toward.z / kCellSize - from.z / kCellSize);
  // Distance is the outer loop, so targets are entered nearest first, and the one the legend turns
  // to below is the nearest. An empty seat does not end the strike.
  for (int seat = 1; seat <= kStrikeReach; ++seat) {
    for (int i = 0; i < kMaxUnits; ++i) {
      const WorldPos& place = Bchr[i].moveTarget;
      if (isBystander(Bchr[i], legend) && cellAt(place.x) == cellAt(from.x) + seat * stepX &&
          cellAt(place.z) == cellAt(from.z) + seat * stepZ) {
        addTarget(i);
      }
    }
  }
  if (!targets().empty()) faceFrom(Bchr[targets()[0]].pos.x, Bchr[targets()[0]].pos.z, legend);
}

void aimAtNeighbours() {
  for (const short unit : std::span(actUnderWay.atk).first(actUnderWay.atks)) addTarget(unit);
  // Must follow the loop, since addTarget writes hit as well. From here on target is packed while
  // hit goes by seat: with units 12 and 7 in the second and third seats, target holds 12, 7 and
  // hit holds kNoUnit, 12, 7, kNoUnit.
  std::copy_n(actUnderWay.near_, 4, presentation().hit);
}

// The neighbours only decide whether this act takes place. Its targets are the bystanders of one
// faction, wherever they are in the chamber.
void aimAtFaction(CHARACTER& legend) {
  clearTint(legend);
  faceFrom(kChamberMiddle, kChamberMiddle, legend);
  const auto belongs = [&](const CHARACTER& unit, int faction) {
    return isBystander(unit, legend) && unit.status->classId == faction;
  };
  std::vector<int> present;
  // Each faction with somebody present enters the draw once, so a faction of one is as likely to
  // be chosen as a faction of ten.
  for (const int faction : cls::kFactions) {
    if (std::ranges::any_of(Bchr, [&](const CHARACTER& unit) { return belongs(unit, faction); })) {
      present.push_back(faction);
    }
  }
  if (present.empty()) return;
  const int faction = present[Frandom(present.size())];
  for (int i = 0; i < kMaxUnits; ++i) {
    if (belongs(Bchr[i], faction)) addTarget(i);
  }
}

void performAct(int unit) {
  CHARACTER& legend = Bchr[unit];
  preparePresentation(unit);
  // The events of two legends lie kLegendStep apart, in the order of their numbers; the displeased
  // fourth has one outside that series.
  int eventId = event::kLegendActFirst + event::kLegendStep * legendIndex(legend);
  switch (senatorNumber(legend)) {
    case kLegendWhoStrikes: aimDownTheRow(legend); break;
    case kLegendWhoSways: aimAtNeighbours(); break;
    case kLegendWhoLulls: aimAtFaction(legend); break;
    default:
      if (!legendaryActs.LegendSenatorItemResult) eventId = event::kFourthLegendDispleased;
  }
  legendaryActs.LegendSenatorStep = kStepResolve;
  presentOrFinish(eventId, &presentation());
}

void castOwnVote(CHARACTER& legend, Vote vote) {
  takeSide(legend, vote);
  addVote(legend, vote);
  if (vote == Vote::kNo && actOf(legend).stepsForward) stepForward(legend);
  showMark(legend, vote == Vote::kYes ? vote_mark::kHeavyYes : vote_mark::kHeavyNo);
  speakVoice(actOf(legend).yesVoice, vote);
  clearTint(legend);
  legend.set_RenderHp(legend.status->hp, 0);
}

Vote voteByFavour(CHARACTER& legend) {
  // The draw runs from 0 to 100. A limit of 50 gives a Yes in 51 cases of 101, a limit of 100 or
  // more makes it certain, and one below 0 rules it out.
  const bool yes = Frandom(101) <= yesLimit(legend.sessionFavour);
  const Vote vote = yes ? Vote::kYes : Vote::kNo;
  castOwnVote(legend, vote);
  return vote;
}

// Each vote is withdrawn while its unit still exists. A target of the hero's class loses its vote
// but is not destroyed.
void strikeDown(CHARACTER& legend) {
  for (const int target : targets()) {
    withdrawVote(Bchr[target]);
    if (Bchr[target].status->classId != comd.heroClass) Bchr[target].destroy();
  }
  voteByFavour(legend);
}

void winOver(CHARACTER& unit, Vote vote) {
  // Compared before takeSide is called. A unit already on the winning side has its vote in the
  // tally, and adding it again would count it twice.
  if (unit.side != sideOf(vote)) {
    withdrawVote(unit);
    addVote(unit, vote);
  }
  takeSide(unit, vote);
  clearTint(unit);
  if (vote == Vote::kYes) {
    strikePose(unit, action::kIdle);
  } else {
    stepForward(unit);
  }
  showMark(unit, vote == Vote::kYes ? vote_mark::kLightYes : vote_mark::kLightNo);
  if (!unit.senator) LANGUAGE_CONVERSION::setTitle(kSwayedTitle, unit.status);
}

// The legend votes first, because its neighbours are given the vote it has drawn.
void sway(CHARACTER& legend) {
  const Vote vote = voteByFavour(legend);
  for (const short neighbour : std::span(actUnderWay.atk).first(actUnderWay.atks)) {
    CHARACTER& unit = Bchr[neighbour];
    unit.status->swayed = 1;
    // A unit on kSidePlayer keeps its vote, though it too is marked as swayed.
    if (unit.side != kSidePlayer) winOver(unit, vote);
    unit.set_RenderHp(unit.status->hp, 0);
  }
}

// Takes back votes already cast, so the sleepers count for neither side. The legend is not among
// the targets and votes afterwards.
void lull(CHARACTER& legend) {
  for (const int target : targets()) {
    withdrawVote(Bchr[target]);
    afflict(Bchr[target], kAilmentSleep);
    showMark(Bchr[target], vote_mark::kAbstained);
  }
  playSnore();
  voteByFavour(legend);
}

void repayGift(CHARACTER& legend) {
  // Yes when exactly one of the two values is set. A met demand gives Yes with WSend at 0 and No
  // otherwise; an unmet one gives No with WSend at 0 and Yes otherwise.
  const Vote vote = (legendaryActs.LegendSenatorItemResult != 0) != (sessionMatter.WSend != 0)
                        ? Vote::kYes
                        : Vote::kNo;
  // Saved before the vote is cast, so that a No leaves the status with the side it had.
  const auto recordedSide = legend.status->side;
  castOwnVote(legend, vote);
  if (vote == Vote::kNo) legend.status->side = recordedSide;
}

void resolveAct(CHARACTER& legend) {
  ef_call2D_run();
  switch (senatorNumber(legend)) {
    case kLegendWhoStrikes: strikeDown(legend); break;
    case kLegendWhoSways: sway(legend); break;
    case kLegendWhoLulls: lull(legend); break;
    default: repayGift(legend);
  }
  actUnderWay.wiatframe = actOf(legend).closingFrames;
  legendaryActs.LegendSenatorStep = kStepLinger;
}

// With wiatframe at 60, the first 59 calls return early and the 60th hands over to the next
// legend.
void linger() {
  if (--actUnderWay.wiatframe > 0) return;
  legendaryActs.LegendSenatorStep = kStepAnnounce;
  ++legendaryActs.LegendSenatorEvents;
}

}  // namespace

void queueLegend(int unit) {
  if (legendaryActs.LegendSenators < std::ssize(legendaryActs.LegendSenator))
    legendaryActs.LegendSenator[legendaryActs.LegendSenators++] = unit;
}

// Reads the first entry of the queue, so queueLegend has to come before it. A soundDelay of 0
// plays the sound at once.
void announceLegend(int soundDelay) {
  sessionStep.WSmode = session_mode::kLegendAnnounced;
  char line[128];
  formatText(line, "%s%s%s", GetInProgramText(text::kLegendary), wordGap(),
             Bchr[legendaryActs.LegendSenator[0]].status->name);
  mes_call(kAutomatic, 58, 194, 2, 120, COL_Rw, line, GetInProgramText(text::kLegendAttends), 60);
  if (soundDelay == 0) return SEplay(se::kAnnouncement);
  DelaySE(se::kAnnouncement, SE_VOL, 0, soundDelay);
}

void startLegendEntrance() {
  const CHARACTER& legend = Bchr[legendaryActs.LegendSenator[0]];
  sessionStep.WSmode = session_mode::kLegendEnters;
  preparePresentation(legendaryActs.LegendSenator[0]);
  presentOrFinish(event::kLegendEntranceFirst + event::kLegendStep * legendIndex(legend),
                  &presentation());
  if (senatorNumber(legend) == kLegendWhoDemands) demandGift();
}

// For the legend with a demand the closing of the talk counts, not the end of the presentation
// that was started just before it.
bool hasLegendEntered() {
  if (senatorNumber(Bchr[legendaryActs.LegendSenator[0]]) == kLegendWhoDemands)
    return !script.talkOpen;
  return presentation().done == 1;
}

// Does one step of one act per call. An empty queue returns 1 on the first call.
int job_LengendSenatorEvent() {
  if (legendaryActs.LegendSenatorEvents >= legendaryActs.LegendSenators) return 1;
  const int unit = legendaryActs.LegendSenator[legendaryActs.LegendSenatorEvents];
  switch (legendaryActs.LegendSenatorStep) {
    case kStepAnnounce: announceAct(Bchr[unit]); break;
    case kStepPerform:
      // Holds the act back for as long as MES_HIDE is set.
      if (!MES_HIDE) performAct(unit);
      break;
    case kStepResolve:
      if (presentation().done == 1) resolveAct(Bchr[unit]);
      break;
    default: linger();
  }
  return 0;
}
