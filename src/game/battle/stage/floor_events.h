// Pirate raids and mystery rooms on the item world's floors. Main thread only. The order of random
// draws is part of the behaviour.
#pragma once

#include <cstdint>

struct CHARACTER;

/// The crews that have rules of their own.
enum PirateCrew {
  kLonePirate = 5,
  kSecretGearCrew = 9,
  kResidentDisguisingCrew = 13,
  kCourtShyCrew = 14,
  kLegendaryGearCrew = 15,
  kBespectacledCrew = 16,
  kKingsCrew = 17,
  kTyrantsCrew = 18,
};

enum RaidStep { kRaidLanding, kRaidScript };
/// A RaidStep.
inline std::uint8_t ItemEventBattle;

/// Draws whether a crew raids the floor, into comd.raidDrawn and comd.pirateCrew. Returns the crew
/// that was drawn, or 0; one that a flag forces is not returned.
int SetItemBattleEvent();

/// One frame of a raid's arrival. Returns 1 when it is over.
int RunItemBattleEvent();

/// While pirates are alive, they make off with the residents that stand on the floor.
void EndItemBattleEvent();

/// Draws a room into comd.roomKind: with mode 0 any, else one of the rare ones. Returns the event
/// that enters it.
int SetItemRoomEvent(int mode);

/// Places a new unit on a free cell within `radius` cells of a world position; with `avoidPlans`
/// not where a planned path ends. Returns its index in Bchr, or -1.
int char_addTK_Random(int classId, int side, int level, int x, int z, int radius, int avoidPlans);

/// Gives a unit that has just been placed and equipped its skills, with a chance of spells from
/// `leastSpellChance` percent up, and brings it to full strength.
void readyForBattle(CHARACTER& unit, int leastSpellChance);

/// The living units of the player, the enemy and the neutral side.
int fighterCount();
/// Whether the cell has a shown cube and no unit.
bool isVacant(int x, int z);
