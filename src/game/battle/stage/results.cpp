/*
 * Decides how a battle ends and carries the game from there to its next scene. judgeBattleEnd
 * starts the victory or the defeat from the unit counts. The modes that follow return early until
 * their wait or question is settled, then choose the next step by setting a mode, calling an event
 * or changing Mmode. Floor counts, flags and bills are shared globals, so the order in which they
 * are updated and tested decides which branch is taken.
 */
#include "game/battle/stage/results.h"

#include <algorithm>
#include <cstring>

#include "game/assembly/session/setup.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/scene/question.h"
#include "game/battle/stage/entry.h"
#include "game/battle/stage/floor_events.h"
#include "game/battle/stage/gates.h"
#include "game/battle/stage/hidden_stages.h"
#include "game/battle/stage/stage_clear.h"
#include "game/battle/stage/visit_results.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/id_range.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/script/events.h"
#include "game/script/script.h"
#include "game/town/item_world/level_up.h"
#include "game/units/effects/popups.h"
#include "game/units/effects/starters.h"
#include "game/units/map_unit.h"
#include "game/units/sound.h"
#include "library/legacy_pad.h"
#include "library/random.h"
#include "library/sound/front_end.h"
#include "records/campaign.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/habits.h"
#include "records/ids/mouse_areas.h"
#include "records/ids/sounds.h"
#include "records/ids/stages.h"
#include "records/item.h"
#include "records/kinds.h"
#include "records/status.h"
#include "records/tables/facilities.h"
#include "shell/achievements.h"
#include "shell/draw/windows.h"
#include "shell/game_mode.h"
#include "shell/input/pad.h"
#include "shell/text/program_text.h"
#include "texts/battle_scene.h"
#include "ui/input/mouse_areas.h"

namespace {

/// The camera distance of story scenes.
constexpr int kSceneDistance = 310;
/// The second key of the talk that follows a stage.
constexpr int kStageEndKey = 2;
constexpr int kTutorialFloors = 3;
constexpr int kFloorsPerStretch = 10;
constexpr int kFirstDeepFloor = 20;
constexpr int kNoRow = 1;

int judgedTurn() { return comd.turn - JudgeMode; }

// Holds the victory back while an action, a chain, the enemy phase or a mode from kFreeCamera
// upwards is running. It is only delayed, since judgeBattleEnd asks again on the next frame. The
// comparisons rely on the numeric order of the amode values, so a new mode must be numbered with
// these ranges in mind.
bool mayDeclareVictory() {
  return battleMode.Amode < amode::kFreeCamera && battleMode.Amode != amode::kExecute &&
         battleMode.Amode != amode::kCannon &&
         (battleMode.Amode < amode::kGeoChain || battleMode.Amode > amode::kBonusGauge) &&
         battleMode.Amode != amode::kEnemyPhase;
}

void testVictory() {
  // The result is not needed, because the call itself enters the mode for the hidden stage. The -1
  // says that no unit has just fallen.
  if (comd.mapKind != kMapItemWorld) JudgeAnotherStage(0, judgedTurn(), -1);
  if (isVictoryRuleMet()) AreaClear();
}

void enterGameOver() {
  // runGameOver counts up from here before it accepts a key, so a stale value would shorten the
  // wait.
  sharedClocks.Btime = 0;
  BGMplay(bgm::kGameOver, BGM_VOL);
  set_Amode(amode::kGameOver);
}

// With WStype 0 this is an ordinary game over with its banner. A fatal bill sets the game over
// mode and music without the banner, and control still goes back to the assembly as a defeat.
void loseBattleByForce() {
  constexpr IdRange kFatalBills = {8, 10};
  if (sessionMatter.WStype == 0) return startGameOver();
  if (sessionMatter.CMws2 && kFatalBills.contains(sessionMatter.CMws2->kind)) enterGameOver();
  returnToAssembly(false);
}

void loseBattle() {
  if (comd.mapKind == kMapAssembly) return loseBattleByForce();
  // A negative result means that no defeat talk was started, which leaves the plain game over.
  if (script.talkjobset(talk::kDefeat, 0, 0, nullptr) < 0) return startGameOver();
  comd.cameraDistance = kSceneDistance;
  set_Amode(amode::kScripted);
}

void handOverToEvent(int id) {
  // First, because the event's first step runs at once and may set a mode of its own.
  set_Amode(amode::kScripted);
  ev_call(id, nullptr);
}

void askFrom(int row, int mode) {
  listCursor.sy = row;
  set_Amode(mode);
}

bool hasStageEndTalk() {
  return script.talktst2(0, comd.currentStage.id, kStageEndKey, nullptr) >= 0;
}

void openStageEndTalk() {
  set_Amode(amode::kScripted);
  script.talkjobset(0, comd.currentStage.id, kStageEndKey, nullptr);
}

void returnToStageList() {
  f_on(flag::kNormalStageExit);
  handOverToEvent(event::kStageList);
}

// The clear is counted in the working copy, which is then written back to its row of the list. A
// row outside the list leaves the count in the copy alone.
void recordStageClear() {
  if (comd.currentStage.clears < 9999) ++comd.currentStage.clears;
  if (comd.currentStageRow >= 0 && comd.currentStageRow < kStageCount) {
    comd.stages[comd.currentStageRow] = comd.currentStage;
  }
}

void leaveStoryStage() {
  if (f_get(flag::kItemWorldTown)) {
    f_off(flag::kItemWorldTown);
    return handOverToEvent(event::kNextFloor);
  }
  comd.cameraDistance = kSceneDistance;
  tset_endflg();
  const int id = comd.currentStage.id;
  // Main story stages replayed in the hard world pass over their closing talk and go straight to
  // the test for a hidden stage.
  const bool replayed = id <= stage::kMainStoryLast && f_get(flag::kHardWorld);
  if (!replayed && hasStageEndTalk()) {
    if (std::ranges::count(stage::kUnskippableStages, id)) {
      openStageEndTalk();
    } else {
      askFrom(kNoRow, amode::kSkipSceneQuestion);
    }
  } else if (JudgeAnotherStage(1, judgedTurn(), -1)) {
    askFrom(kNoRow, amode::kHiddenStageQuestion);
    f_off(flag::kNoStageRules);
  } else {
    comd.keepsParty = 0;
    returnToStageList();
    set_window_pal(kLightWindows);
  }
  recordStageClear();
}

void advanceFloor() {
  // From floor 3 a skipping gate goes 6 floors on, to floor 9. On floor 9 the distance is 0, so
  // the step is 1 as without a skip.
  const int toBossFloor = kFloorsPerStretch - 1 - comd.floor % kFloorsPerStretch;
  const int floors = gateTaken.MgateSkip && toBossFloor > 0 ? toBossFloor : 1;
  comd.floorsSinceGate2 += floors;
  comd.floor += floors;
  comd.totalFloors += floors;
  if (comd.floor >= kFirstDeepFloor) comd.floorsSinceSphere += floors;
  visitTally.ITstFloor += floors;
  if (visitTally.ITstFloor > comd.bestVisitFloors)
    comd.bestVisitFloors = std::min(visitTally.ITstFloor, 100);
  comd.bestTotalFloors = std::max<int>(comd.bestTotalFloors, comd.totalFloors);
}

/// After each stretch of floors. Pieces of the treasure map make a town likelier.
bool drawsTown() {
  ITEM& world = comd.exploredItem;
  const int pieces = TreasureMapCheck3();
  const int specialLeft = world.specialFloors - world.specialFloorsReached;
  // With no special floor left, a town comes in 30 of 101 cases without map pieces, and each piece
  // adds 4.
  if (specialLeft <= 0) return Frandom(101) <= 4 * pieces + 29;

  const int stretch = comd.floor / kFloorsPerStretch;
  const bool forced = f_get(flag::kForceSpecialFloor);
  // When as many special floors are left as stretches, one is granted without a roll, or they
  // would not all fit. Last floor 100 and floor 30 leave 7 stretches: 7 special floors skip the
  // roll, while 3 need a roll below 24 plus 3 per piece. A failed roll may still give a town that
  // uses up no special floor.
  if (specialLeft < world.lastFloor / kFloorsPerStretch - stretch || forced) {
    const int roll = Frandom(100);
    if (roll >= 3 * pieces + 8 * stretch && !forced) return Frandom(101) <= 3 * pieces + 39;
  }
  ++world.specialFloorsReached;
  f_on(flag::kSpecialFloorGranted);
  return true;
}

void leaveItemFloor() {
  // Tested before advanceFloor, so comd.floor is still the floor just cleared, and the counters
  // stay as they are on this path.
  if (f_get(flag::kItemWorldTutorial) && f_get(flag::kTutorialEndsOnThirdFloor) &&
      comd.floor == kTutorialFloors) {
    f_on(flag::kTutorialLastFloorCleared);
    return handOverToEvent(event::kNextFloor);
  }
  advanceFloor();
  if (comd.exploredItem.lastFloor < comd.floor) {
    ITclrM = 1;
    set_Amode(amode::kVisitResultsStart);
  } else if (comd.floor % kFloorsPerStretch != 0) {
    handOverToEvent(event::kNextFloor);
  } else if (drawsTown()) {
    mes_call(kAutomatic, 48, kAutomatic, 1, 90, MjColb, GetInProgramText(text::kItemTownFound), "",
             0);
    handOverToEvent(event::kItemTown);
  } else {
    askFrom(kYesRow, amode::kLeaveWorldQuestion);
  }
}

void leaveTownBattle() {
  CHARACTER* leader = nullptr;
  for (CHARACTER& unit : Bchr) {
    if (unit.active && unit.status->classId == cls::kWren) leader = &unit;
  }
  tset_endflg();
  if (hasStageEndTalk()) return openStageEndTalk();
  // The cursor takes the leader's position before destroy removes the unit.
  moveCursorTo(leader ? leader->pos : groundOfPanel(comd.basePos), 0);
  if (leader) leader->destroy();
  ++comd.unitsInBase;
  Mmode = game_mode::kTownReturn;
}

/// The witness who led the party to this floor's court leaves the item.
void dismissWitness(ITEM& world) {
  for (HABIT& resident : world.habits) {
    if (resident.type != habit::kWitness) continue;
    // The remainder drops the subdued bonus, so a subdued witness matches as well. A value of 5
    // gives 10 and matches floor 9.
    if (resident.value % kSubduedBonus * 2 != comd.floor + 1) continue;
    resident = {};
    SortItemHabits(&world);
    // Sorting reorders the array that the loop walks, so the loop must not go on after it.
    return;
  }
}

void holdCourt() {
  ITEM& world = comd.exploredItem;
  STEAM::reportEvent(STEAM::kStoodTrial);
  dismissWitness(world);
  comd.judgmentRow = world.judgmentRow;
  const STATUS& accused = comd.roster[comd.judgedSlot % kRosterSize];
  const stcJudgmentDat charge = comd.judgmentRow < std::ssize(gameTables().JUDGMENTdat)
                                    ? gameTables().JUDGMENTdat[comd.judgmentRow]
                                    : stcJudgmentDat{};

  const bool named = std::strcmp(world.ownerName, accused.name) == 0;
  const int caseTalk = courtStack.JudgeStatusIds < 2
                           ? (named ? talk::kJudgeOwner : talk::kJudgeStranger)
                       : named ? talk::kJudgeOwnerGroup
                               : talk::kJudgeStrangerGroup;
  // The division comes first and drops the remainder: rank 45 gives 2, and so an offset of 20000.
  int talkId = caseTalk + (isInItemWorldTutorial() ? 0 : accused.rank / 20 * 10000);
  int crimes = charge.crimes;
  if (f_get(flag::kFirstRestrictedGuestInvited) && f_get(flag::kSecondRestrictedGuestInvited) &&
      Frandom(101) <= 9) {
    // Half as many crimes again, rounded down, so 5 become 7. The talk number is rebuilt from
    // caseTalk, which drops the offset for rank.
    crimes = crimes * 3 / 2;
    const bool firstGuest = Frandom(101) < 50;
    talkId = caseTalk + talk::kGuestJudgeOffset + (firstGuest ? 0 : talk::kSecondGuestJudgeOffset);
  }
  script.jdginfo_copy2(accused.name, charge.name, crimes);
  set_Amode(amode::kScripted);
  script.talkjobset(talkId, 0, 0, nullptr);
}

}  // namespace

// Units still in the base count as alive. With none left the victory is not tested, so losing the
// last unit together with the last enemy is a defeat. The defeat waits for amode::kField.
void judgeBattleEnd() {
  if (sideCounts.Npcs[kSidePlayer] + comd.unitsInBase > 0) {
    if (mayDeclareVictory()) testVictory();
  } else if (battleMode.Amode == amode::kField) {
    loseBattle();
  }
}

void startGameOver() {
  enterGameOver();
  mes_call2(kBannerGameOver, 0);
}

void expireBattleBills() {
  f_off(flag::kBonusGaugeBoost);
  f_off(flag::kServantsOnly);
}

void returnToAssembly(bool won) {
  // WSwin is stored inverted: false after a victory, true after a defeat.
  sessionOutcome.WSwin = !won;
  Mmode = game_mode::kAssembly;
}

void runGameOver() {
  if (sharedClocks.Btime < kGameOverFrames) {
    sharedClocks.Btime += g_pause_incframe;
  } else if (PAD::isOK() || PAD::isCancel()) {
    SEplay(se::kCancel);
    ev_call(event::kReturnToTitle, nullptr);
  }
}

void runAfterVictory() {
  if (MES_HIDE) return;
  ef_call2D_run();
  expireBattleBills();
  switch (comd.mapKind) {
    case kMapStory: return leaveStoryStage();
    case kMapItemWorld: return leaveItemFloor();
    case kMapAssembly: return returnToAssembly(true);
    case kMapTown:
    case kMapOther: return leaveTownBattle();
  }
}

void runSkipSceneQuestion() {
  TOUCH_EVENT::setMouseEventDemoSkip();
  const Answer answer =
      ask({mouse_area::kSkipSceneQuestion, text::kSceneFollows, text::kSkipSceneQuestion});
  if (answer == Answer::kPending) return;
  if (answer == Answer::kYes) {
    SEplay(se::kAccept);
    f_on(flag::kStageSceneChoice);
  }
  // Both answers open the talk; a yes only raises kStageSceneChoice first.
  openStageEndTalk();
}

void runLeaveWorldQuestion() {
  const Answer answer = ask(
      {mouse_area::kExitQuestion, text::kLeaveItemWorldQuestion, text::kLeaveItemWorldNote, false});
  if (answer == Answer::kNo) handOverToEvent(event::kNextFloor);
  if (answer != Answer::kYes) return;
  SEplay(se::kAccept);
  ITclrM = 0;
  set_Amode(amode::kVisitResultsStart);
}

void runHiddenStageQuestion() {
  if (MES_HIDE) return;
  const Answer answer =
      ask({mouse_area::kHiddenStageQuestion, text::kHiddenStageQuestion, 0, false});
  if (answer == Answer::kNo) returnToStageList();
  if (answer != Answer::kYes) return;
  SEplay(se::kAccept);
  set_Amode(amode::kEnterHiddenStage);
}

void runEnterHiddenStage() {
  if (MES_HIDE) return;
  stageScene.MGname[0] = '\0';
  // Has to precede the event, whose first step runs at once and should find the new stage current.
  SetAnotherStage();
  handOverToEvent(event::kEnterHiddenStage);
}

void runRoomEvent() {
  if (MES_HIDE) return;
  ef_call2D_run();
  expireBattleBills();
  if (comd.courtGate) return holdCourt();
  handOverToEvent(SetItemRoomEvent(gateTaken.MgateMode));
}
