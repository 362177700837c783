// Drawing the map areas and the map cursor's quad. Main thread only. A colour is four floats, on
// the scale where 128 changes nothing.
#pragma once

#include <cstdint>

struct stcCubePacket;
struct WORLD_ADM;

enum MapPass {
  kMapPassPulse,
  kMapPassFaces,  ///< With the objects' strips of priority 1.
  kMapPassFacesGroup1,
  kMapPassPanels,
  kMapPassPanelsGroup1,
  kMapPassObjects3,  ///< The objects' strips of that priority.
  kMapPassObjects0,
  kMapPassObjects2,
  kMapPassCursor,
};

/// Values of SetMapRender's `kind`.
enum MapRenderKind { kRenderMap, kRenderExtraField };

/// A null colour changes nothing.
void MapRender(WORLD_ADM* camera, int pass, const float* colour);
void SetMapRender(int kind, int visible);

/// Draws the effects of one depth-sort pass.
void VelZsort3D_ZSort(int pass);

/// The map whose faces were drawn last.
void SetRenderInfo(int map, int sub);
bool IsMapNo(int map, int sub);

/// Sets the tint and texture scroll of the packets that follow. The colour's first component
/// multiplies blue and its third red.
void Render_Start_MapCube(const float* colour, int, float u, float v);
/// `position` is a translation, or null.
void Render_Main_MapCube(const stcCubePacket* packets, int count, const float* position);
inline void Render_End_MapCube() {}

/// The cells that area 0 spans, as of the last Set_CSmax.
inline std::int32_t g_cube_min_x;
inline std::int32_t g_cube_min_z;
inline std::int32_t g_cube_max_x;
inline std::int32_t g_cube_max_z;
void Set_CSmax();

void CS_Init();
/// Fits the cursor's quad to a cell.
void CS_Set(int x, int z);
void SetCsRender(int on);
int CheckCsRender();
