// The money, mana and experience that an action earns. The receivers are the attacker or, in a team
// attack, all who took part; the monsters that a player's unit wields earn as much as it does.
#pragma once

struct CHARACTER;
struct RESULT;

void giveMoney(const CHARACTER& attacker, const CHARACTER& defeated);
/// Mana, and the experience divided by `expDivisor`, shared among the receivers.
void giveManaAndExperience(CHARACTER& attacker, const CHARACTER& defeated, const RESULT& result,
                           int expDivisor);
/// For healing, boosting or hexing.
void giveSupportExperience(CHARACTER& user, const CHARACTER& target);

/// Recomputes a map unit's stats and move, with its neighbours' auras.
void refreshUnitStats(CHARACTER& unit);
/// Lets the receivers gain the levels that they have earned, and notes these for the show.
void growReceivers(CHARACTER& attacker, const RESULT& result);
