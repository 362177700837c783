// The battle's mode: whatever happens on a battle map is one value of Amode, and Battle_Main runs
// its handler once a frame. A sub-screen is pushed over its caller and pops when it is cancelled.
// Main thread only.
#pragma once

namespace amode {

/// Event scripts write these numbers. A mode without a handler leaves the scene running without
/// input, and no victory is declared from kFreeCamera on.
enum : int {
  kField = 0,
  kUnitMenu = 10,
  kEquipment = 18,
  kStatus = 19,
  kMoveTarget = 20,
  kWalk = 21,
  kInspectUnit = 22,
  kAttackTarget = 30,
  kExecute = 40,
  kBaseList = 50,
  kBaseStatus = 51,
  kSkillList = 60,
  kSkillSize = 61,
  kSkillArea = 62,
  kItemList = 70,
  kItemTarget = 71,
  kStealChoice = 72,
  kPhoneQuestion = 73,
  kPhoneResult = 74,
  kExitItemQuestion = 75,
  kCannon = 80,
  kBonusView = 90,
  kResetQuestion = 99,
  kFieldMenu = 100,
  kOptions = 101,
  kLiftTarget = 130,
  kThrowAim = 131,
  kThrowFlight = 135,
  kBaseFight = 140,
  kMonsterWeapon = 141,
  kGeoChain = 150,
  kBonusGauge = 160,
  kUnitList = 170,
  kSendStart = 180,
  kSendWait = 181,
  kDevilGauge = 182,
  kEnemyPhase = 200,
  kExecuteQuietly = 300,  ///< Runs the queue and leaves the camera alone.
  kRuleTable = 400,
  kFreeCamera = 500,  ///< No handler, and the camera follows nothing.
  kGameOver = 600,
  kVictory = 1000,
  kAfterVictory = 1001,
  kScripted = 1002,  ///< No handler: a script or a talk decides what follows.
  kSkipSceneQuestion = 1003,
  kLeaveWorldQuestion = 1010,
  kHiddenStageQuestion = 1020,
  kEnterHiddenStage = 1021,
  kRoomEvent = 1040,
  kVisitResultsStart = 1100,
  kVisitResults = 1101,
  kWaitForScript = 9000,
  kControlsHelp = 9100,
  kTurnEnd = 9999,         ///< No handler: the scripts of the turn's end run.
  kWaitForAction = 10000,  ///< Until Bres[0] is done.
  kStageIntro = 10001,
  kWaitForPopup = 10002,
  kFloorBanner = 10003,
  kWaitForSideAction = 10004,  ///< Until Bres2[0] is done.
  kArrivalAtUnit = 10010,
  kArrivalAtGate = 10012,
  kFloorEvent = 10030,
  kScriptedIntro = 10100,
  kEffectViewer = 20000,
};

}  // namespace amode

inline constexpr int kMaxSavedModes = 16;

/// The battle's mode and the modes to return to. set_Amode begins it anew.
struct BattleMode {
  int Amode;
  /// The modes to return to, the innermost last; `Amodes` of them count.
  int Amode_[kMaxSavedModes];
  int Amodes;
};
inline constinit BattleMode battleMode{};

/// Saves the current mode and enters `m`. A full stack forgets its outermost mode.
void go_Amode(int m);
/// Returns to the mode saved last, if there is one. Returns the new depth.
int ret_Amode();
/// The mode saved `n` levels down, from 1; amode::kField when the stack is not that deep.
int old_Amode(int n);
/// Enters `m` and forgets every saved mode.
void set_Amode(int m);
