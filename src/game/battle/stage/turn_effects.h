// What the end of a turn does to one unit, and to the panels. Private to EndTurn.
#pragma once

struct CHARACTER;

/// Each spreading symbol paints the nearest ring around it that is not yet all of its colour.
void spreadGeoColours();

/// Lists the free warp panels in warpos, none of them drawn yet.
void listWarpCells();
/// Moves a unit on a warp panel to a listed one of the same colour.
void warpUnit(CHARACTER& unit);

/// Each symbol of cloning copies a unit that stands on its colour.
void cloneUnits();

/// Counts the unit's doom down. Returns true when it strikes.
bool meetsDoom(CHARACTER& unit);
/// Counts its other timers down, and gives it its resting pose.
void runUnitTimers(CHARACTER& unit);

void sufferPoison(CHARACTER& unit);
/// The levels that its panel gives the unit, or -1 when it stands on no such panel.
int levelsFromPanel(const CHARACTER& unit);
/// Panels and passive skills heal or hurt, conditions wear off, and a tower weighs on its carrier.
void applyLastingEffects(CHARACTER& unit);

/// Clears what the unit did this turn.
void clearTurnMarks(CHARACTER& unit);
/// Brings its panel, stats and HP bar up to date.
void refreshOnPanel(CHARACTER& unit);
