// The pirate ship that may moor beside a generated floor. Its hull is laid with the floor, hidden,
// and a script shows it when the ship has sailed in. A slot is 1 to 4; any other reads as empty.
// Main thread only.
#pragma once

/// Finds open water that touches land at a docking point and that the ship can sail to from the
/// map's edge. Returns 1 with the hull's corner and the land's height, or 0.
int RM_GetShipPos(int kind, int rot, int* x, int* z, int* y);

/// Lays the hull and returns its cubes, or 0. Without `show` they get no faces.
int RM_SetShip(int slot, int kind, int rot, int show);
void AppearShip(int slot);

/// The hull's corner, in cells.
int GetShipPosX(int slot);
int GetShipPosZ(int slot);
int GetShipRot(int slot);
int GetShipKind(int slot);

/// Where the ship's model stands, in world units.
float GetShipCenterPosX(int slot);
float GetShipCenterPosZ(int slot);
float GetShipDy(int slot);
