// Steps that many battle modes share. Main thread only.
#pragma once

#include "game/units/map_unit.h"

struct GroundPoint;

/// Lists and questions have rows of this height.
inline constexpr int kListRowHeight = 17;
/// The window at the right that lists the units from which a mode picks.
inline constexpr int kUnitListX = 325;
inline constexpr int kUnitListY = 40;
inline constexpr int kUnitListWidth = 136;

/// The markers of Bcur that float over a target and over the unit that acts.
inline constexpr int kTargetMarker = 0;
inline constexpr int kActorMarker = 1;

/// Bchr[Schr].
CHARACTER& selectedUnit();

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
/// A geo symbol, a chest or a sphere.
bool isScenery(const CHARACTER& unit);
/// The unit's action cannot be taken back any more, nor its move.
void commitAction(CHARACTER& unit);

/// Whether an event or a talk is running.
bool isScriptRunning();

/// Steps between two objects' cells, along the grid.
int cellDistance(const AO& a, const AO& b);
/// Whether the object is on the cell that holds the point.
bool standsOn(const AO& object, const GroundPoint& point);
/// The middle of a cell, on the ground.
WorldPos groundOfCell(int x, int z);
/// The same for the cell whose corner is the point.
WorldPos groundOfPanel(const GroundPoint& corner);
void moveCursorTo(const WorldPos& point, int frames);
void lookAt(const WorldPos& point, int frames);

/// The same after a change of equipment, with its weapon sprite and HP bar.
void refreshEquippedUnit(CHARACTER& unit);
/// Takes the unit's auras and lent spells from the neighbours of the cell that it leaves.
void leaveCell(CHARACTER& unit);
/// 1 when the unit's passive skill lets it act once more. Draws a number unless it carries someone.
int drawExtraAction(const CHARACTER& unit);
void restartSequence(AO& object);
/// Plays a 3D effect `height` above the object. Scale and speed are percent.
void playEffectOver(const AO& object, int effect, float height, int life, int scale = 100,
                    int speed = 100);
/// Shows a number in a DamageStyle `height` above the object.
void showNumberOver(const AO& object, int style, long long value, float height);
/// Gives the camera back the distance in old_defaultZ, over 10 frames.
void restoreCameraDistance();
/// The same, and the pitch that goes with the near and the far distance.
void restoreFieldCamera();
