// Small questions that many battle modes ask: team partners, aiming, and the queue of actions.
// Main thread only. A unit is an index into Bchr.
#pragma once

#include <cstdint>

struct CHARACTER;

/// The quarter turns, 0-3 from +z toward +x, that lie nearest to a facing of -180 to 180 degrees.
int quarterOfFacing(int facing);

/// Lists the allies that can join the unit's attack, from the one in front round by +90 degrees.
/// Returns their number, at most 4.
int getPT(const CHARACTER* unit, std::int16_t* list, int facing);

// Both return the target, -1 when there is none, and 0 for a unit that is out of play.
/// Aims at the nearest unit of another side.
int rotmah(CHARACTER* unit);
/// Aims at the first active unit of SendTarget2.
int rotmah2(CHARACTER* unit);
/// Aims it at the nearest of the player's units, however steeply.
void aimAtParty(CHARACTER& unit);

// The window of the geo colour under the cursor, in its two forms. They return the y below it.
int pr_DF(int y);
int pr_DF2(int y);

/// 1 when the unit has an action queued.
int get_Breset(int actor);
/// Removes its first queued action, but not the follow-ups. Returns 1 when there was one.
int delete_Breset(int actor);

/// How many shots are in flight.
int get_ShotN();

/// The event of one of the unit's scenes, in a random variant.
int getCNO(const CHARACTER* unit, int kind, int number);
