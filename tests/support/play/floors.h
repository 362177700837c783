// Generated floors in a running game, without a scene around them.
#pragma once

#include "support/play/play.h"

namespace test {

/// Starts the program with a new campaign that explores a legendary sword, and shows only the map.
void startOnFloors(Play& play);
/// Takes the last floor's units away and seeds the random numbers. Every third seed asks for a
/// ship.
void clearFloor(int seed, int floor);
/// The same, and builds the floor.
void buildFloor(int seed, int floor);

}  // namespace test
