// What an action's result does to its targets. Main thread only.
#pragma once

#include <cstdint>

/// The place of a class in comd.Kdat, or -1.
int getKdat(int classId);

/// The class's place in comd.Kdat, where it is entered if need be; -1 when there is no room.
int addKdat(int classId);

struct CHARACTER;
struct RESULT;

/// Applies one target's entry of the result. Returns 1 when that defeats it.
int Attack(CHARACTER* attacker, CHARACTER* target, RESULT* result, int index, int force,
           int noChain);
/// Damage, or healing when negative, outside an action.
void Attack2(CHARACTER* attacker, CHARACTER* target, int amount, int force);
