// The extra field: 13 x 13 flat cubes that scripts cut to a shape and lay over the map. It is drawn
// with textures 2 * texture and 2 * texture + 1 of g_aMapRsSys[0]; `lower` is its sides' lower
// edge. Main thread only. A number that names no area does nothing.
#pragma once

inline constexpr int kExtraFieldCells = 13;

void MakeField(int area, int texture, float lower);

/// Keeps the cubes of a mask. A negative one shows them all without rebuilding the faces.
void MakeMaskField(int area, int mask, int texture, float lower);

/// Puts the area's cell (0, 0) on map cell (x, z), at height y.
void TransField(int area, int x, int z, float y);
void DestroyField(int area);

/// Moves one corner (0-3) of a cell's cube, together with the three corners that touch it.
void MoveFieldCube(int area, int x, int z, int corner, float height, int = 0);
