// Which actors an operation is about. It names them by the operand `actor`, or in its short forms
// by `scene`, the number of a scene actor.
#pragma once

#include <vector>

#include "game/script/instruction.h"

using Actors = std::vector<AO*>;

/// As the actor of the few operations that take it: every active map unit.
inline constexpr int kEveryUnit = 20'000;

/// The operand as an actor operand.
int actorValue(const Instruction& op);
bool namesAllTargets(const Instruction& op);
/// Null when it names nobody. Here "all targets" is nobody too.
AO* singleActor(const Instruction& op);
/// The one actor that is named, or all targets of the event's action.
Actors namedActors(const Instruction& op);
std::vector<CHARACTER*> targetUnits(const EVWK& event);
/// The units on the map, in index order.
std::vector<CHARACTER*> activeMapUnits();
/// Whether the unit neither acts in the event's action nor is a target of it.
bool isBystander(const CHARACTER& unit, const EVWK& event);

/// Where an offset from the actor starts: where it is now, or the ground at its home.
WorldPos footing(AO& anchor, bool current);

using ActorStep = void (*)(AO&, const Instruction&);

// Handlers that apply a step: to the named actor, or also to all targets.
template <ActorStep step>
Flow onActor(Instruction& op) {
  if (AO* object = singleActor(op)) step(*object, op);
  return Flow::kContinue;
}

template <ActorStep step>
Flow onActors(Instruction& op) {
  for (AO* object : namedActors(op)) step(*object, op);
  return Flow::kContinue;
}
