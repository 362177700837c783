// The steps that AutoBattle dispatches to, each one frame of the current action. Private to the
// action engine. `side` is AutoBattle's.
#pragma once

#include <cstdint>
#include <span>

#include "game/rules/combat/result.h"
#include "game/units/map_unit.h"

/// For CCHtime.
inline constexpr int kCarryDisplayFrames = 20;

/// Returns false when the action turns out impossible and is dropped.
bool startAction(RESULT& action, int side);
/// Books an action whose script has shown it, and moves on to the next.
void settleAction(RESULT& action);
void drawComboOverlay(const RESULT& action);

/// Lets neighbours, or the tower that the attacker carries, join a plain attack.
void gatherPartners(RESULT& attack);
/// Starts the show of an attack that has partners.
void openJointAttack(RESULT& attack, int side);
void runTowerAttack(RESULT& attack, int side);
void runTeamAttack(RESULT& attack, int side);

/// Returns false when there is nothing to shoot with.
bool startShooting(RESULT& action);
void runSymbolVolley(RESULT& action);
void runVolleys(RESULT& action);

inline CHARACTER& actorOf(const RESULT& action) { return Bchr[action.actors[0]]; }
inline CHARACTER& firstTargetOf(const RESULT& action) { return Bchr[action.target[0]]; }
inline std::span<const std::int16_t> targetsOf(const RESULT& action) {
  return {action.target, static_cast<std::size_t>(action.targetCount)};
}
inline std::span<const std::int16_t> partnersOf(const RESULT& action) {
  return {action.actors + 1, static_cast<std::size_t>(action.partnerCount)};
}

/// The skills that work on the bonus prizes stand outside any combo.
bool takesPrizes(const RESULT& action);

/// Whether the side's actions are shown by their short scripts.
bool usesShortScripts(int side);

/// The script family of a humanoid's weapon, counted in hundreds. Bare hands use the fist's.
int weaponScriptOffset(const CHARACTER& unit);

/// Raises one of a unit's career counts, up to its limit.
void countFeat(std::int16_t& count);
