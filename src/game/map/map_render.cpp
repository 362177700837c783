/*
 * Draws the map areas pass by pass, and the cursor on top of a cell. MapRender picks the pass: the
 * pulse pass rewrites the alpha stored in the panel packets, and the others walk g_aMapAr and draw
 * objects, faces or panels of the areas that are made, visible and in the wanted group. Cube
 * geometry goes through Render_Start_MapCube, which sets tint and scroll, and then
 * Render_Main_MapCube. The cursor is a single static packet: CS_Init prepares it, CS_Set fits it
 * to a cell and SetCsRender turns it on.
 */
#include "game/map/map_render.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "game/battle/battle_state.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/map/map_loading.h"
#include "game/rules/campaign/campaign.h"
#include "game/units/effects/effect3d.h"
#include "library/model/lights.h"
#include "library/model/render.h"
#include "library/model/works.h"
#include "records/formats/model.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"

namespace {

constexpr float kFull = 128;
constexpr float kCursorOffset = -0.36f;
constexpr float kCursorOffMapHeight = -0.5f;

stcCubePacket ssCursorPacket;
M_CUBE_PACKETS s_PacketsCs;
std::int16_t s_flgCs;

/// A swell that lingers at both of its ends.
constexpr auto GP_Col_A = [] {
  struct Ramp {
    int first;
    int last;
    int step;
    int frames;
  };
  // The ramps last 30 + 20 + 21 + 9 + 5 = 85 frames, exactly half of the table. A change to a ramp
  // must change this size too, or the middle is left at zero or the writes run past their half.
  std::array<std::uint8_t, 170> pulse{};
  std::size_t frame = 0;
  for (const Ramp ramp : {Ramp{0, 9, 1, 3}, Ramp{10, 19, 1, 2}, Ramp{20, 40, 1, 1},
                          Ramp{42, 58, 2, 1}, Ramp{60, 60, 1, 5}}) {
    for (int value = ramp.first; value <= ramp.last; value += ramp.step) {
      for (int i = 0; i < ramp.frames; ++i, ++frame) {
        // Each value is also written from the far end, so frames 0 and 169 match and the pulse
        // falls as it rose.
        pulse[frame] = pulse[pulse.size() - 1 - frame] = static_cast<std::uint8_t>(value);
      }
    }
  }
  return pulse;
}();

// Runs from 20 to 80 and back over 170 frames.
int geoPulse() { return GP_Col_A[GFT2 % GP_Col_A.size()] + 20; }
// A V shape: GFT 0 gives 90, 30 gives 30 and 45 gives 60.
int targetPulse() { return std::abs(GFT - 30) * 2 + 30; }

void setPageAlpha(const M_CUBE_PACKETS& page, int alpha) {
  for (stcCubePacket& packet : page.used()) packet.setAlpha(std::min(alpha, 255));
}

void renderPage(const M_AR& area, int page) {
  Render_Main_MapCube(area.pages[page].packets, area.pages[page].count, area.position);
}

void renderPanelPage(const M_AR& area, int page, const float* colour, int pulse) {
  // The pulse takes the place of the colour's own alpha, which panels ignore.
  VelLight::SetAmbientColor(colour[0] / kFull, colour[1] / kFull, colour[2] / kFull, pulse / kFull);
  VelLight::Apply();
  renderPage(area, page);
}

bool isDrawn(const M_OBJ& object, const M_RS& resources) {
  // The object's file is an index into the set's models, so one beyond the count has nothing to
  // draw.
  return resources.made && object.active && object.file < resources.modelCount;
}

void updateObject(M_OBJ& object, const float* colour, bool wrapScroll) {
  Vel3dSetWorkColor(object.work, colour[0] / kFull, colour[1] / kFull, colour[2] / kFull,
                    colour[3] / kFull);
  // The offset is handed over before it advances, so the first frame shows the starting value.
  Vel3dSetWorkTexScrollUV(object.work, object.scroll[0], object.scroll[1]);
  for (const int axis : {0, 1}) {
    float& scroll = object.scroll[axis] += object.scrollSpeed[axis];
    // Wraps by one whole texture: 1.02 becomes 0.02 and -0.01 becomes 0.99. It subtracts once per
    // frame, so it suits speeds of at most 1.
    if (wrapScroll && scroll > 1) scroll -= 1;
    if (wrapScroll && scroll < 0) scroll += 1;
  }
  Vel3dWorkUpdate(object.work);
}

void renderObjects(M_AR& area, const float* colour, int priority, bool wrapScroll) {
  for (M_OBJ& object : area.allObjects()) {
    if (!isDrawn(object, area.resources())) continue;
    // The same objects are drawn in several passes, but they advance only in this one, so they
    // scroll once per frame. The other priorities use the state that it leaves. An alpha of zero
    // stops the drawing and not the scrolling.
    if (priority == model::kWithGround) updateObject(object, colour, wrapScroll);
    if (colour[3] > 0) Vel3dWorkRenderPriority(object.work, priority);
  }
}

bool isShownIn(const M_AR& area, int group) {
  return area.made && area.visible && area.renderGroup == group;
}

void pulsePass() {
  for (M_AR& area : g_aMapAr) {
    // An area that is hidden but has its panels switched on is kept up to date too.
    if (area.made && (area.visible || area.panelsShown)) area.UpdateAlpha();
  }
}

void objectPass(WORLD_ADM* camera, const float* colour, int group, model::Priority priority) {
  for (M_AR& area : g_aMapAr) {
    if (isShownIn(area, group) && area.objectsShown) area.RenderObj(camera, colour, priority);
  }
}

void facePass(WORLD_ADM* camera, const float* colour, int group) {
  objectPass(camera, colour, group, model::kWithGround);
  for (M_AR& area : g_aMapAr) {
    if (isShownIn(area, group)) area.Render(camera, colour, 0);
  }
}

void panelPass(WORLD_ADM* camera, const float* colour, int group) {
  for (M_AR& area : g_aMapAr) {
    if (isShownIn(area, group) && area.panelsShown) area.Render(camera, colour, 1);
  }
}

void cursorPass() {
  if (!s_flgCs) return;
  // Uses s_vecCol and not the pass's colour, so a tint given to MapRender does not reach the
  // cursor.
  Render_Start_MapCube(s_vecCol, 1, 0, 0);
  for (DRAW_ARRAY_VTC32& vertex : ssCursorPacket.vertices) {
    // This changes the stored packet, so it takes effect once after each CS_Set; the vertex is no
    // longer at 0 afterwards.
    if (vertex.y == 0) vertex.y = kCursorOffMapHeight;
  }
  Render_Main_MapCube(s_PacketsCs.packets, s_PacketsCs.count, nullptr);
  Render_End_MapCube();
}

}  // namespace

void MapRender(WORLD_ADM* camera, int pass, const float* colour) {
  if (!colour) colour = s_vecCol;
  switch (pass) {
    case kMapPassPulse: pulsePass(); break;
    case kMapPassFaces:
    // The group is the distance between the enumerators, so each Group1 pass must directly follow
    // its base pass in MapPass.
    case kMapPassFacesGroup1: facePass(camera, colour, pass - kMapPassFaces); break;
    case kMapPassPanels:
    case kMapPassPanelsGroup1: panelPass(camera, colour, pass - kMapPassPanels); break;
    // The three object passes below draw group 0 only. Group 1 gets its objects from its faces
    // pass.
    case kMapPassObjects3: objectPass(camera, colour, 0, model::kMapPass5); break;
    case kMapPassObjects0: objectPass(camera, colour, 0, model::kMapPass6); break;
    case kMapPassObjects2: objectPass(camera, colour, 0, model::kMapPass7); break;
    case kMapPassCursor: cursorPass(); break;
    default: break;
  }
}

void M_AR::Render(WORLD_ADM*, const float* colour, int panels) {
  if (!resources().made || !visible) return;
  // Must precede the drawing, because the packet code looks at the map number to decide on depth
  // writes.
  SetRenderInfo(resources().mapNo, resources().subNo);
  Render_Start_MapCube(colour, panels, scrollU, scrollV);
  // Panels are the two pages drawn by name here. The ordinary faces are all the pages numbered
  // below kPageGeoPanels.
  if (panels) {
    if (geoEffectsShown.EEF_on) renderPanelPage(*this, kPageGeoPanels, colour, geoPulse());
    renderPanelPage(*this, kPageTargetPanels, colour, targetPulse());
  } else if (!generated || !gGetBossFloor()) {
    // An arena is shown by its models alone.
    for (int page = 0; page < kPageGeoPanels; ++page) renderPage(*this, page);
  }
  Render_End_MapCube();
}

void M_AR::RenderObj(WORLD_ADM*, const float* colour, int priority) {
  renderObjects(*this, colour, priority, true);
}

// Advances the scroll as well, but lets it grow without wrapping. Calling it in the same frame as
// the faces pass would move the objects twice.
void M_AR::RenderObj(WORLD_ADM*, const float* colour) {
  renderObjects(*this, colour, model::kWithGround, false);
}

void M_AR::UpdateAlpha() {
  // Peaks at 240 with the new skin and at 160 without it. The target panels pulse here only
  // without the new skin.
  setPageAlpha(pages[kPageGeoPanels], geoPulse() * (isNewSkin() ? 3 : 2));
  if (!isNewSkin()) setPageAlpha(pages[kPageTargetPanels], targetPulse() * 2);
}

void SetMapRender(int kind, int visible) {
  for (int area = 0; area < kMapAreaCount; ++area) {
    // The extra field area answers only to kRenderExtraField, and the other areas only to
    // kRenderMap.
    if (kind == (area == kExtraFieldArea ? kRenderExtraField : kRenderMap)) {
      g_aMapAr[area].visible = static_cast<std::uint8_t>(visible);
    }
  }
}

// Pass -1 is another way to ask for pass 3.
void VelZsort3D_ZSort(int pass) { VelEffect_Render(pass == -1 ? 3 : pass); }

void Set_CSmax() {
  // The bounds start inside out, so an area without cubes ends with min above max, which is an
  // empty range.
  g_cube_min_x = g_cube_min_z = kMapCells;
  g_cube_max_x = g_cube_max_z = -1;
  for (const MF_CUBE& cube : g_aMapAr[kMainArea].allCubes()) {
    g_cube_min_x = std::min<int>(g_cube_min_x, cube.x);
    g_cube_max_x = std::max<int>(g_cube_max_x, cube.x);
    g_cube_min_z = std::min<int>(g_cube_min_z, cube.z);
    g_cube_max_z = std::max<int>(g_cube_max_z, cube.z);
  }
}

void M_CUBE_PACKETS::InitCs() {
  *this = {.kind = 1, .count = 1, .capacity = 1, .packets = &ssCursorPacket};
}

void CS_Init() {
  SetCsRender(0);
  ssCursorPacket.kind = kPacketOpaque;
  ssCursorPacket.setTexture(&Stex1, {0.4160156f, 0.1191406f, 0.5214844f, 0.2246094f});
  ssCursorPacket.setColour({255, 255, 255, 180});
  s_PacketsCs.InitCs();
}

void CS_Set(int x, int z) {
  if (const MF_CUBE* const cube = GetCube(kMainLayer, x, z)) {
    ssCursorPacket.coverCube(*cube, kCursorOffset);
  } else {
    // Where there is no cube, the quad covers the bare cell, and cursorPass then shifts the
    // vertices that lie at height 0.
    ssCursorPacket.coverCell(x, z, 0, false);
  }
}

void SetCsRender(int on) { s_flgCs = static_cast<std::int16_t>(on); }
int CheckCsRender() { return s_flgCs; }
