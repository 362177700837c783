// The tally at the end of a visit, in which the explored item gains its levels one by one. The
// battle shows it after an item's last floor, and the item's town when the party turns back.
// Main thread only.
#pragma once

/// Enemies placed on the floors of this visit.
inline int ITstMons;
/// Enemies defeated on them.
inline int ITstMon;
/// Bosses defeated: generals, kings and sovereigns.
inline int ITstBoss[3];
/// Level spheres carried off.
inline int ITstSphere;
/// The levels that the item will gain by this visit.
inline int ITstFloor;

/// Frames for each level.
inline int ITclrT;
/// ITstFloor and ITstFloorS as they were when the tally opened.
inline int ITstFloor_;
inline int ITstFloorS_;

namespace tally {

/// In battle every king and sovereign makes room for a resident; in town each of the two ranks.
enum class Place { kBattle, kTown };

/// Frames before the first level.
inline constexpr int kOpeningWait = 90;
/// ITclrT once the player has asked for speed.
inline constexpr int kHurriedStep = 10;

/// For a new visit.
void clear();
/// Turns the spheres into levels, and sets the pace.
void open();

/// Turns one of ITstFloor's levels into a level of the item. The last one brings the bonus for the
/// defeated bosses with it; then this returns true.
bool raiseItem(Place place);
/// The same, with its sparkles, popup and sound.
void showLevelStep(Place place);

/// The counts, the bosses and the item's panel, for one frame.
void draw(Place place);
/// When there is no room for the item, says so for one frame and keeps a copy in the campaign.
void warnIfStorageFull();
/// Into the bag, else the warehouse, else the shop's hands.
void bringItemHome();

}  // namespace tally
