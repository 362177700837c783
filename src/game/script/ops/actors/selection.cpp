/*
 * Turns an operation's operand into the objects it means, either one actor or the target units of
 * the event's action. The short scene form is first rewritten as an ordinary actor number, so the
 * lookups share one numbering. Slots without a unit are dropped on the way, so the lists may be
 * empty but hold no null.
 */
#include "game/script/ops/actors/selection.h"

#include <algorithm>

#include "game/rules/combat/result.h"
#include "game/units/map_unit.h"

int actorValue(const Instruction& op) {
  return op.has("scene") ? actor::kSceneFirst + op["scene"] : op["actor"];
}

bool namesAllTargets(const Instruction& op) { return actorValue(op) == actor::kAllTargets; }

AO* singleActor(const Instruction& op) { return get_Achar(actorValue(op), &op.event); }

Actors namedActors(const Instruction& op) {
  if (AO* object = singleActor(op)) return {object};
  if (!namesAllTargets(op)) return {};
  const auto units = targetUnits(op.event);
  return {units.begin(), units.end()};
}

std::vector<CHARACTER*> targetUnits(const EVWK& event) {
  std::vector<CHARACTER*> units;
  for (const int index : targetsOf(event)) {
    if (CHARACTER* unit = get_Achar2(index)) units.push_back(unit);
  }
  return units;
}

std::vector<CHARACTER*> activeMapUnits() {
  std::vector<CHARACTER*> units;
  for (CHARACTER& unit : Bchr) {
    if (unit.active) units.push_back(&unit);
  }
  return units;
}

bool isBystander(const CHARACTER& unit, const EVWK& event) {
  if (!event.result) return true;
  const auto index = &unit - Bchr;
  // The limits keep a negative or too large count from taking the search outside the first
  // kMaxActors entries.
  const int acting = std::clamp<int>(event.result->actorCount, 0, kMaxActors);
  return std::count(event.result->actors, event.result->actors + acting, index) == 0 &&
         std::ranges::count(targetsOf(event), index) == 0;
}

WorldPos footing(AO& anchor, bool current) {
  WorldPos base{anchor.homePos.x, anchor.groundY, anchor.homePos.z};
  if (current) anchor.GetPos(&base);
  return base;
}
