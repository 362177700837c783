/*
 * Carries a session from the count to its end, one function per mode and frame, with WStime timing
 * the steps. A lost vote leads to the choice between giving up and force, a won one to the result.
 * Force goes through a run-up and a camera move to a battle, after which runAfterBattle rewrites
 * the outcome and repeats the announcement. MOyes is nonzero for a passed bill and WSwin is zero
 * when the player prevails. With WSend set the player wants the bill to fail, so the two must be
 * read against it.
 */
#include "game/assembly/session/outcome.h"

#include <algorithm>
#include <utility>

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/creation/class_unlocks.h"
#include "game/assembly/model_view.h"
#include "game/assembly/senate/bill_conditions.h"
#include "game/assembly/senate/bill_effects.h"
#include "game/assembly/session/ballot.h"
#include "game/assembly/session/chamber.h"
#include "game/assembly/session/session_view.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/scene/mode_steps.h"
#include "game/map/map_render.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/id_range.h"
#include "game/rules/item/bag.h"
#include "game/rules/unit/joining.h"
#include "game/rules/world_camera.h"
#include "game/script/events.h"
#include "game/script/numbered_name.h"
#include "game/script/script.h"
#include "game/units/effects/popups.h"
#include "game/units/effects/starters.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "library/draw/packets.h"
#include "library/legacy_pad.h"
#include "library/pack/streaming_banks.h"
#include "library/sound/front_end.h"
#include "records/ids/animations.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "records/ids/story_items.h"
#include "shell/draw/background.h"
#include "shell/draw/depths.h"
#include "shell/draw/windows.h"
#include "shell/game_mode.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/format_text.h"
#include "shell/text/name_particles.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/name_entry.h"
#include "texts/session.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"

namespace {

using assembly::openingCursors;

constexpr int kBannerFrames = 120;
constexpr int kRunUpFrames = 90;
constexpr int kCameraFrames = 30;
constexpr int kChoiceList = mouse_list::kVoteChoices;
enum ChoiceRow { kRowGiveUp, kRowForce, kChoiceRows };
constexpr int kMaxCountedBattles = 30'000;
constexpr int kManyBattles = 50;
constexpr int kEverybodyAgainstPlayer = 3;

// Clears the timer along with the mode, since the timed modes count from zero. Places that assign
// WSmode directly leave WStime as it was.
void enterMode(int mode) {
  sessionStep.WSmode = mode;
  sessionStep.WStime = 0;
}

/// The bill has gone as the player wanted.
bool isVoteWon() { return (sessionOutcome.MOyes != 0) != (sessionMatter.WSend != 0); }

/// Losing such a petition ends the game.
bool isFatalToLose() {
  constexpr IdRange kDuels = {petition::kCorvin, petition::kGarrick};
  constexpr IdRange kLatePetitions = {petition::kAldous, petition::kWeaponFirst + 3};
  return kDuels.contains(sessionPetition().kind) || kLatePetitions.contains(sessionPetition().kind);
}

void startAnnouncement(int sound) {
  SEplay(sound);
  BWadm.setvib(5, 10);
  enterMode(session_mode::kAnnouncement);
}

void showBanner() {
  constexpr float kPosition[] = {240, 136, kPointerDepth, 1};
  ef_call2D_run();
  ef_call2D(anm::kConditions, sessionOutcome.MOyes ? vote_mark::kPassed : vote_mark::kRejected,
            kBannerFrames, 100, 100, kPosition, &BWadm, kEffect2dOnScreen);
}

void chooseForce() {
  end_MO();
  const int size = comd.cameraDistance == kZoomNear ? 150 : 300;
  const int scale[] = {size, size, size};
  const float position[] = {BWadm.focus[kAxisX], BWadm.focus[kAxisY], BWadm.focus[kAxisZ], 1};
  ef_call(effect::kBattleFlash, position, kNoRotation, kFullColour, 0, scale, 100, 0, 0, 100);
  SEplay(se::kStrike);
  enterMode(session_mode::kBattleRunUp);
  BGMplay(bgm::kAssemblyBattle, BGM_VOL);
  // The tally stops at 30,000, and the flag goes on from the 50th battle. It is tested after the
  // increment, so the battle just chosen counts.
  if (comd.battlesByForce < kMaxCountedBattles) ++comd.battlesByForce;
  if (comd.battlesByForce >= kManyBattles) f_on(flag::kManyForcedBills);
}

// There are several ways out. With WSend clear the session closes at once, and a petitioner speaks
// the lost talk. With it set, a fatal petition goes to the closing talk and the game over, while
// any other records the loss in WSwin and still shows the result.
void giveUpVote() {
  if (!sessionMatter.WSend) {
    closeSession();
    if (!isPetition()) return returnFromChamber();
    startSessionTalk(sessionPetition().lostTalk, session_mode::kHandedOver);
  } else if (isFatalToLose()) {
    startSessionTalk(sessionPetition().lostTalk, session_mode::kClosingTalk);
  } else {
    sessionOutcome.WSwin = 1;
    sessionStep.WSmode = session_mode::kResult;
  }
}

void drawChoice(int x, int width) {
  constexpr int kDepth = kDefeatChoiceDepth + 100;
  drawDefeatShade();
  draw_window(x, 96, kDefeatChoiceDepth, width, 57, kMenuLevel);
  DrawString(240, 101, kDepth, MjColr, 'c', GetInProgramText(text::kVoteLost));
  for (int row = 0; row < kChoiceRows; ++row) {
    draw_mj(x + 15, 118 + row * kListRowHeight, kDepth, MjCol,
            GetInProgramText(text::kGiveUp + row), kMenuLevel);
  }
  yubi(x + 15, 118 + openingCursors.sy * kListRowHeight, kDepth);
}

bool isGiftPetition() {
  const int kind = sessionPetition().kind;
  return isPetition() && kind >= petition::kGiftFirst && kind <= petition::kGiftLast;
}

// Call only when isGiftPetition holds, as the kind less kGiftFirst indexes the table. The
// warehouse counts as well as the bag.
bool ownsGift() {
  const int gift = item::kGiftOfPetition[sessionPetition().kind - petition::kGiftFirst];
  return GetItem(kListBag, gift) >= 0 || GetItem(kListWarehouse, gift) >= 0;
}

// The second line is a text id rather than a string; drawResult looks it up.
struct ResultLines {
  char first[256];
  int second;
};

/// False for a petition that costs the player nothing.
bool describePayment(ResultLines& lines) {
  constexpr int kGiftTexts[] = {text::kFirstGiftDue, text::kSecondGiftDue, text::kThirdGiftDue};
  const int kind = sessionPetition().kind;
  if (isGiftPetition()) {
    formatText(lines.first, "%s", GetInProgramText(kGiftTexts[kind - petition::kGiftFirst]));
    lines.second = ownsGift() ? text::kGiftPaid : text::kGiftMissing;
    return true;
  }
  if (kind < petition::kDonationFirst || kind > petition::kDonationLast) return false;
  formatText(lines.first, "%d%s", petition::kDonationOfPetition[kind - petition::kDonationFirst],
             GetInProgramText(text::kDonationDue));
  lines.second = text::kDonationPaid;
  return true;
}

ResultLines describeResult() {
  ResultLines lines{};
  // A payment text replaces the usual lines only when the player has prevailed; after a loss the
  // petition reads as passed or rejected like any bill.
  if (isPetition() && !sessionOutcome.WSwin && describePayment(lines)) return lines;
  // With WSend clear, WSwin 0 compares false with false, so the bill passed. With WSend set, WSwin
  // 0 compares false with true, so the bill the player opposed was rejected.
  const bool passed = (sessionOutcome.WSwin != 0) == (sessionMatter.WSend != 0);
  lines.second = passed ? text::kBillPassed : text::kBillRejected;

  const int kind = isPetition() ? 0 : sessionBill().kind;
  char part[192];
  if (kind == bill::kWarChest) {
    formatText(part, GetInProgramText(text::kGrantAmount), attendance.CMtlv * 10);
    formatText(lines.first, "%s%s", GetInProgramText(text::kGrantOf), part);
    return lines;
  }
  formatText(part, GetInProgramText(text::kBillNamed), sessionTitle());
  if (kind == bill::kServantsOnly && passed && countServantsInBase() == 0) {
    formatText(lines.first, "%s%s%s", part, GetInProgramText(text::kBillPassedBut),
               GetInProgramText(text::kNameFiller));
    lines.second = text::kNoServants;
  } else {
    formatText(lines.first, "%s", part);
  }
  return lines;
}

void drawResult() {
  constexpr int kIconSize = 14;
  const ResultLines lines = describeResult();
  char first[sizeof lines.first];
  const char* second =
      keepParticleWithName(first, sizeof first, lines.first, GetInProgramText(lines.second));
  // The button icon follows the second line, so 18 pixels are added to that line before the
  // comparison. Lines of 200 and 190 give max(200, 208) + 16 = 224, and x = 128.
  const int width = std::max(GetStrWidth(first), GetStrWidth(second) + kIconSize + 4) + 16;
  const int x = (480 - width) / 2;
  draw_window(x, 58, kWindowDepth, width, 40, kMenuLevel);
  draw_mj(x + 8, 63, kTextDepth, MjCol, first, kMenuLevel);
  const int end = draw_mj(x + 8, 80, kTextDepth, MjCol, second, kMenuLevel);
  if (GFT < 40) draw_UserButtonIcon(COL_W, end + 4, 80, kTextDepth, kIconSize, kIconSize, 0);
}

void goOnToNaming() {
  NewJob();
  listUnlockedClasses();
  Vel2dSetCamera(&MCWadm.camera);
  // The class list may be opened again from here, and the session has used up its pedestal.
  assembly::bindMarker(sceneObjects.Base, assembly::kPedestalModel);
  nameBeingEntered.cmn = 0;
  assemblyState.visit.CMmode = assembly_mode::kNameEntry;
  BGMplayEx_Set(bgm::kAssembly, 10);
}

void applyResult() {
  // A gift petition without the gift turns into a loss here, before the talk is chosen, so the
  // petitioner speaks lostTalk.
  if (isGiftPetition() && !ownsGift()) sessionOutcome.WSwin = 1;
  clear_MO();
  MO_Destroy();
  for (CHARACTER& unit : Bchr) {
    if (unit.active) unit.destroy();
  }
  sceneObjects.Bcp.setview(0);

  if (bill::makesUnit(sessionBill().kind) && !sessionOutcome.WSwin) return goOnToNaming();
  if (!isPetition()) return returnFromChamber();
  if (!sessionOutcome.WSwin)
    return startSessionTalk(sessionPetition().passedTalk, session_mode::kHandedOver);
  startSessionTalk(sessionPetition().lostTalk,
                   isFatalToLose() ? session_mode::kClosingTalk : session_mode::kHandedOver);
}

}  // namespace

void closeVote() {
  // The session menu moves this same cursor; a player who voted no from row 1 would otherwise find
  // force already picked.
  openingCursors.sy = kRowGiveUp;
  // A vote cast from the session menu puts the player's unit on the side of that vote; it goes
  // back to the player's side before the count.
  if (CHARACTER* player = playerInSeat()) player->side = player->status->side = kSidePlayer;
  countVotes();
  if (!isVoteWon()) Relief.setview(0);
  startAnnouncement(sessionOutcome.MOyes ? se::kFanfare : se::kFailure);
}

void runAnnouncement() {
  // Character creation may follow, which draws this picture.
  const bool loadsBackdrop = sessionOutcome.MOyes && !sessionMatter.WSend;
  // The banner and the load start once, on frame 1; the mode then lasts until WStime reaches 121.
  if (++sessionStep.WStime == 1) {
    showBanner();
    if (loadsBackdrop) {
      VolatileMem_LoadBG(kWbgBank[1], &Wbg[1],
                         NumberedName("wbg%02d.txp", backdrop::kSecondHolder));
    }
  }
  if (!isVoteWon()) drawDefeatShade();
  if (sessionStep.WStime <= kBannerFrames) return;
  // The load runs while the banner is up and is waited for here, so the picture is ready before
  // the result can lead to character creation.
  if (loadsBackdrop) VolatileMem_Wait(kWbgBank[1]);
  if (isVoteWon()) {
    sessionOutcome.WSwin = 0;
    Relief.setview(0);
  }
  // BattleSolution is set once a battle has been fought, so a vote still lost afterwards goes to
  // the result and force is not offered twice.
  sessionStep.WSmode = isVoteWon() || sessionOutcome.BattleSolution ? session_mode::kResult
                                                                    : session_mode::kForceChoice;
}

void runForceChoice() {
  const int width = GetStrWidth(GetInProgramText(text::kForceIt)) + 31;
  const int x = (480 - width) / 2;
  drawChoice(x, width);
  // The choice stays drawn during a talk but takes no input, and its mouse list is not made until
  // the talk closes.
  if (script.talkOpen) return;
  if (!TOUCH_EVENT::isCreateList(kChoiceList)) {
    TOUCH_EVENT::createList(kChoiceList, x, 118, width, kListRowHeight, kChoiceRows, kChoiceRows);
  }
  stepCursor(openingCursors.sy, kChoiceRows);
  assembly::openingCursors.sy_ = 0;
  TOUCH_EVENT::selectCom(kChoiceList, openingCursors.sy, assembly::openingCursors.sy_);
  if (!pressed(pad::kConfirm) && !TOUCH_EVENT::isListClick(kChoiceList)) return;
  TOUCH_EVENT::resetList(kChoiceList);
  ef_call2D_cancel();
  answerInput(se::kAccept);
  if (openingCursors.sy == kRowForce) return chooseForce();
  giveUpVote();
}

void runBattleRunUp() {
  sessionStep.WStime += g_pause_incframe;
  if (sessionStep.WStime < kRunUpFrames) return;
  // Restarts the timer, so that runBattleStart waits out the same kCameraFrames that the moves
  // below take.
  enterMode(session_mode::kBattleStart);
  const WorldPos centre = chamberCentre();
  lookAt(chamberFloor(centre.x + (isPetition() ? kCellSize : 0), centre.z), kCameraFrames);
  BWadm.rot(kStandardPitch, 45 * kDegreesToRadians, 0, kCameraFrames);
  BWadm.zoom(comd.cameraDistance, kCameraFrames);
  for (CHARACTER& unit : Bchr) unit.gravity = kStandardGravity;
}

void runBattleStart() {
  sessionStep.WStime += g_pause_incframe;
  if (sessionStep.WStime < kCameraFrames) return;
  if (isPetition()) {
    // Only those on the floor fight.
    comd.keepsParty = 1;
    comd.unitsInBase = 0;
  } else {
    set_nop();
    if (comd.unitsInBase > 0) --comd.unitsInBase;
  }
  Mmode = sessionMatter.WStype == kSessionJudgment ? game_mode::kBattleEntry3
                                                   : game_mode::kBattleEntry2;
  // The session is left at this mode while Mmode runs the battle, so it picks up again in
  // runAfterBattle.
  sessionStep.WSmode = session_mode::kAfterBattle;
  set_AInpc(kEverybodyAgainstPlayer);
  sceneObjects.CameraMode = 0;
  ef_call2D_run();
}

void runAfterBattle() {
  SetCsRender(0);
  if (MES_HIDE) return;
  sessionOutcome.BattleSolution = 1;
  // The bill is decided afresh from WSwin: a win passes it with WSend clear and rejects it with
  // WSend set. Either way isVoteWon then agrees with WSwin.
  sessionOutcome.MOyes = (sessionOutcome.WSwin != 0) == (sessionMatter.WSend != 0);
  // The no votes move over to the yes side: 5 yes and 9 no become 14 and 0.
  ballot.CMyes += std::exchange(ballot.CMno, 0);
  ballot.CMyes2 += std::exchange(ballot.CMno2, 0);
  resetChamberView();
  sceneObjects.Bcp.moveto(kCellSize * MAP_IX_PLUS + 180, -15, kCellSize * MAP_IZ_PLUS + 168, 0);
  sceneObjects.Base.destroy_();
  // The victory leaves its banner up.
  ef_call2D_cancel();
  startAnnouncement(se::kFanfare);
}

void runResult() {
  drawResult();
  if (!PAD::isOK()) return;
  answerInput(se::kAccept);
  applyResult();
}

void runClosingTalk() {
  if (script.talkOpen) return;
  BGMplay(bgm::kGameOver, BGM_VOL);
  // runSessionGameOver shows its banner when WStime is 0, so the timer must be cleared here.
  enterMode(session_mode::kGameOver);
}

void runSessionGameOver() {
  if (sessionStep.WStime == 0) {
    ef_call2D_run();
    mes_call2(kBannerGameOver, 0);
  }
  // Buttons are read only once kGameOverFrames have gone by, so an early press cannot cut the
  // banner short.
  if (sessionStep.WStime < kGameOverFrames) {
    sessionStep.WStime += g_pause_incframe;
  } else if (PAD::isOK() || PAD::isCancel()) {
    answerInput(se::kCancel);
    sessionStep.WSmode = session_mode::kHandedOver;
    ev_call(event::kReturnToTitle, nullptr);
  }
}
