// The battle formulas: what one unit's attack or skill does to one target. They change nothing but
// the result's target slot, which must come freshly reset, with its sideGrade set.
// Main thread only. The order of random draws is part of the behaviour.
#pragma once

struct CHARACTER;
struct RESULT;
struct stcMagicDat;

/// A weapon attack, into target slot 0.
void Battack_1(RESULT* res, const CHARACTER* attacker, const CHARACTER* target);

/// The skill res->skillId, into target slot n.
void Bmagic_1(int n, RESULT* res, const CHARACTER* attacker, const CHARACTER* target);

/// The enemy planner's forecast of a weapon attack, into target slot 0.
void tst_attack(RESULT* res, const CHARACTER* attacker, const CHARACTER* target);

/// The planner's score for a skill at a level: about the percentage of the target's HP that it
/// takes, up to 200, and negative when it helps the target.
int tst_magic(const stcMagicDat* row, int level, const CHARACTER* attacker,
              const CHARACTER* target);
