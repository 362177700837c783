// The tally at the end of a visit, in which the explored item gains its levels one by one. The
// battle shows it after an item's last floor, and the item's town when the party turns back.
// Main thread only.
#pragma once

/// What a visit has done so far; each visit begins a new one.
struct VisitTally {
  int ITstMons;     ///< Enemies placed.
  int ITstMon;      ///< Enemies defeated.
  int ITstBoss[3];  ///< Defeated: generals, kings and sovereigns.
  int ITstSphere;   ///< Level spheres carried off.
  int ITstFloor;    ///< That the item will gain by this visit.
  int ITstFloorS;   ///< Cleared.
  bool operator==(const VisitTally&) const = default;
};
inline constinit VisitTally visitTally{};

/// How the tally counts the levels off; set as it opens.
struct TallyShown {
  int ITclrT;  ///< For each level.
  /// The levels and the floors as they were when the tally opened.
  int ITstFloor_;
  int ITstFloorS_;
};
inline constinit TallyShown tallyShown{};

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
