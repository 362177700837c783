// A unit's defeat: the records that it goes into, its rewards, and what it means on this kind of
// map.
#pragma once

#include "game/units/map_unit.h"
#include "records/kinds.h"

struct RESULT;

inline bool isPlayerUnit(const CHARACTER* unit) { return unit && unit->side == kSidePlayer; }

/// For a target whose HP have just run out. The attacker may be null.
void defeatUnit(CHARACTER* attacker, CHARACTER& target, const RESULT& result);
