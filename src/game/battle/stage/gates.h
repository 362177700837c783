// Leaving an item-world floor through one of its gates, on foot or thrown. Main thread only.
#pragma once

#include <cstdint>

#include "records/campaign.h"

struct AO;
struct CHARACTER;

/// The stack that went to the court.
struct CourtStack {
  /// Its roster slots, from the bottom, and their number.
  std::int16_t JudgeStatusId[kRosterSize];
  int JudgeStatusIds;
  /// The same for the monsters that those units wield.
  std::int16_t JudgeStatusId2[kRosterSize];
  int JudgeStatusId2s;
};
inline constinit CourtStack courtStack{};

enum class FloorGate { kNone, kNextFloor, kSkip, kRoom, kSecondRoom };
/// The first gate that is present on the object's cell.
FloorGate gateUnder(const AO& object);

/// Which of the carried level spheres the party takes along.
enum class SphereRule {
  kPlayerStack,  ///< Those whose stack rests on a player unit.
  kOwnCarrier,   ///< Those held by a unit that is not a guest.
};

/// Counts the carried spheres into the visit's tallies. Returns how many there were.
int collectSpheres(SphereRule rule);
inline constexpr int kSphereMessageFrames = 180;
/// The popup and the jingle for collected spheres, `delay` frames from now.
void announceSpheres(int delay);

/// If the unit is the player's and stands on a gate that is present: shows the message, clears the
/// floor, sets the battle mode and returns true.
bool enterGate(CHARACTER& unit, SphereRule rule);
