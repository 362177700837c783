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

/// The town's state. None of it is saved.
struct TownState {
  /// What ITown_Init begins anew. ITown_Init2 keeps Tmode, so that a facility comes back to the
  /// town mode it was opened from.
  struct Visit {
    int Tmode = town_mode::kWalk;  ///< A value of town_mode.
    int Achr = -1;                 ///< In Bchr: the resident next to the leader this frame, or -1.
    /// The step and the timer of the item world's exit tally; ITown_Init2 clears them too.
    unsigned char LvStep = 0;
    short LvTime = 0;
  } visit;
  /// In Bchr: the resident talked to last. A score keeper's page closes by having them speak
  /// again, so a script that enters the town anew in between keeps it.
  int Schr = 0;
  int BGbgm = 0;  ///< The music that played when the last talk began.
};
inline constinit TownState townState{};

inline void set_Tmode(int mode) { townState.visit.Tmode = mode; }

/// The plain background of the town that the party lives in.
const int* homeTownSkyColour();

/// Once, at boot.
void ITown_Set();
/// Enters the town on the map that is loaded, with the leader where the last talk took place.
void ITown_Init();
/// Comes back to it with the map, the units, the camera and the town mode as they were.
void ITown_Init2();
void ITown_Main();
/// Removes the leader, the units and the actors.
void ITown_Destroy();
