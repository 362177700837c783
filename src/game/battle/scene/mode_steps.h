// Steps that many battle modes share. Main thread only.
#pragma once

#include "game/units/map_unit.h"

/// The markers of Bcur that float over a target and over the unit that acts.
inline constexpr int kTargetMarker = 0;
inline constexpr int kActorMarker = 1;

/// Bchr[Schr].
CHARACTER& selectedUnit();

/// Whether one of the buttons went down in this frame; a repeat does not count.
bool freshlyPressed(unsigned long long buttons);
/// Forgets the cursor's movement of this frame.
void stopCursor();
/// keyreset and stopCursor: a handled key must not also move the cursor.
void consumeInput();
/// Sends the cursor to the unit, and with `lookAt` the camera too.
void moveCursorTo(const AO& unit, int frames);
void lookAt(const AO& unit, int frames);

/// 30 down to 0 and back, once a second.
int pulse();
/// Floats a marker over the unit, `lift` higher than usual.
void showMarker(int marker, const AO& unit, float lift = 0);
void hideMarkers();
/// The pulsing red of a chosen target, and the way back.
void tintAsTarget(AO& unit);
void clearTint(AO& unit);

/// Counts AddPanelT up while the range panels are hidden.
void tickPanelDelay();
/// Marks the cells within `range` steps of the unit; with `straight` only its row and column.
void markRange(const AO& unit, int range, bool straight, int panelKind);
/// Counts a held direction in mukey. True for the first frame, and then at the repeat rate.
bool directionRepeats(int direction);
/// The facing in degrees of a MapDirection.
int facingOfDirection(int direction);

/// Whether the unit stands on the map by itself, where the cursor and areas can reach it.
bool isPickable(const CHARACTER& unit);
/// The unit's action cannot be taken back any more, nor its move.
void commitAction(CHARACTER& unit);
