// The tally of a visit to the item world, and the levels that the item gains by it.
#pragma once

/// Enemies placed on the floors of this visit.
inline int ITstMons;
/// Enemies defeated on them.
inline int ITstMon;
/// Bosses defeated: generals, kings and sovereigns.
inline int ITstBoss[3];

/// The levels that the item will gain by this visit.
inline int ITstFloor;

/// The step and the timer of the tally's presentation. Entering a town clears them.
inline unsigned char LvStep;
inline short LvTime;

/// One frame of the tally, which ends in town_mode::kTallyDone.
void ItemLvUp();

/// Level spheres carried off.
inline int ITstSphere;
