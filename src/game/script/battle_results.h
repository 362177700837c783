// An action's outcome is worked out before its presentation starts. The presenting event decides
// when the damage is shown, when it is applied, and when the battle may go on.
#pragma once

struct EVWK;

enum BattleStep {
  kApplyOutcome = 30,
  kShowShare = 100,
  kPresentationDone = 253,
  kPresentationDoneResetCurves = 254,
};

/// `who` is the target or actor::kAllTargets; a single target's numbers appear at `actor`. `mode`
/// is a BattleStep, and `percent` the share to show. Does nothing without an action. Returns 1.
int Battle(EVWK* evwk, int who, int actor, int percent, int mode);
