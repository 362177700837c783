// The walkable town, and the towns of the item world. The town never changes the game mode: the
// residents' talks start scripts, and those lead elsewhere. Main thread only.
#pragma once

namespace town_mode {

inline constexpr int kWalk = 0;
inline constexpr int kCamp = 10;
inline constexpr int kTally = 20;      ///< Of a visit to the item world.
inline constexpr int kTallyDone = 30;  ///< Until a script leads back to the town.
/// Each opens a page of the records; one more is that page while it is open.
inline constexpr int kRecordPages[] = {40, 50, 60};
inline constexpr int kWaitForTalk = 100;
inline constexpr int kTest = 1100;
inline constexpr int kArriving = 10001;

}  // namespace town_mode

/// A value of town_mode.
inline int Tmode;
inline void set_Tmode(int mode) { Tmode = mode; }

/// The plain background of the town that the party lives in.
const int* homeTownSkyColour();

/// Once, at boot.
void ITown_Set();
/// Enters the town on the map that is loaded, with the leader where the last talk took place.
void ITown_Init();
/// Comes back to it with the map, the units, the camera and Tmode as they were.
void ITown_Init2();
void ITown_Main();
/// Removes the leader, the units and the actors.
void ITown_Destroy();
