// What the steps of a session share: its bill, the seats, and how a unit in the chamber shows what
// it feels. Main thread only.
#pragma once

#include <array>

#include "game/assembly/session/setup.h"
#include "game/units/map_unit.h"
#include "records/kinds.h"
#include "records/tables/assembly.h"

/// The session's rows of the two lists of bills; a blank row where none has been chosen.
const stcWishDat& sessionBill();
const stcWish2Dat& sessionPetition();
const char* sessionTitle();

/// Somebody else brings the bill, and the player has a seat.
inline bool isPetition() { return sessionMatter.WStype != kSessionBill; }
/// The senate passes this petition whatever it feels.
bool isCertainToPass();

/// The numbers of the legendary senators.
enum Legend { kLegendWhoStrikes = 61, kLegendWhoSways, kLegendWhoLulls, kLegendWhoDemands };

/// The senator's number, or 0 for a unit that is none.
int senatorNumber(const CHARACTER& unit);
inline bool isLegendary(const CHARACTER& unit) { return senatorNumber(unit) >= kLegendWhoStrikes; }

/// The unit of an attendee, or null when it has no seat or has left the chamber.
CHARACTER* seatedAttendee(int attendee);
/// The unit in the player's seat, or null.
CHARACTER* playerInSeat();

struct SeatOffset {
  int x;
  int z;
};
inline constexpr int kNeighbourSeats = 8;
/// From a seat to those around it: in front and behind, the two beside it, then the diagonals.
std::array<SeatOffset, kNeighbourSeats> neighbourOffsets(int facing);
bool standsOnCell(const AO& object, int x, int z);

/// The point of the floor at x, z.
WorldPos chamberFloor(float x, float z);
/// The middle of the cell on which the session is centred.
WorldPos chamberCentre();
/// Where a petitioner stands.
inline constexpr float kPetitionerX = MAP_X_PLUS + 174;
inline constexpr float kPetitionerZ = MAP_Z_PLUS + 102;

/// In the chamber this ailment is drunkenness.
inline constexpr Condition kDrunk = kAilmentAmnesia;
bool isAsleep(const CHARACTER& unit);
bool isDrunk(const CHARACTER& unit);
/// Gives sleep or drunkenness at a drawn strength.
void afflict(CHARACTER& unit, Condition ailment);
/// A senator may nod off or have a drink, by its own habits.
void drawAilment(CHARACTER& senator);

void tintByFavour(CHARACTER& senator);
/// Takes a pose and shows it to the camera; after `frames`, unless 0, the unit stands again.
void strikePose(CHARACTER& unit, int pose, int frames = 0);

/// Resets what a battle and the session both use to show the scene.
void resetChamberView();
/// Ends the session without its bill taking effect.
void closeSession();
/// Starts the event that leads back to the town.
void returnFromChamber();
/// Enters the mode first, since a talk's first step runs at once.
void startSessionTalk(int talkId, int mode);
