/*
 * Builds and clears the coloured squares by appending packets to two pages of each map area, one
 * for geo panels and one for target panels. Geo panels come from the flags on an area's cubes,
 * while target panels are placed one cell at a time. Both go through M_CUBE_PACKETS::AddPanel,
 * which takes the next free packet of the page. Panels are copies of what the cubes said when they
 * were made, so a changed cube shows only after clearing and making them again.
 */
#include "game/map/panels.h"

#include <iterator>

#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "library/colour.h"
#include "library/random.h"
#include "shell/data/ui_textures.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"

namespace {

constexpr int kBlackGeoColour = 8;

// Heights over the ground, so that a target panel lies over a geo panel.
constexpr float kGeoPanelOffset = -0.24f;
constexpr float kTargetPanelOffset = -0.36f;
// A height in itself, not an offset, since there is no cube to measure from.
constexpr float kOffMapPanelHeight = -0.5f;

/// By TargetPanelSet.
constexpr PacketColour s_aaTargetPanelCol[] = {
    {255, 255, 255, kOpaque}, {255, 80, 80, kOpaque}, {255, 255, 80, kOpaque},
    {80, 80, 255, kOpaque},   {0, 0, 255, kOpaque},
};

// Only the new skin tells the two kinds apart; the old one uses the same patch for both, so there
// `target` has no effect.
void textureAsPanel(stcCubePacket& packet, bool target) {
  if (isNewSkin()) {
    packet.setTexture(uiTexture(target ? ui_texture::kPanel : ui_texture::kGeoPanel), {0, 0, 1, 1});
  } else {
    packet.setTexture(&Stex1, {0.4804688f, 0.0117188f, 0.5f, 0.03125f});
  }
}

std::uint8_t randomChannel() { return static_cast<std::uint8_t>(64 + Frandom(65)); }

// Colours below black index the table one row up: 0 takes row 1, {128, 32, 32}. The table has 9
// rows, so -1 to 7 are valid here. Its alpha is not used. Anything above black gets a new random
// colour at each call.
PacketColour geoPanelColour(int geoColour) {
  if (geoColour == kBlackGeoColour) return {0, 0, 0, kOpaque};
  if (geoColour > kBlackGeoColour) {
    const std::uint8_t red = randomChannel();
    const std::uint8_t green = randomChannel();
    const std::uint8_t blue = randomChannel();
    return {red, green, blue, kOpaque};
  }
  const auto channel = [geoColour](int i) {
    return static_cast<std::uint8_t>(GeoChrCol[geoColour + 1][i]);
  };
  return {channel(0), channel(1), channel(2), kOpaque};
}

void clearPage(FacePage page) {
  for (M_AR& area : g_aMapAr) {
    if (area.made) area.ClearPanel(page);
  }
}

}  // namespace

stcCubePacket* M_CUBE_PACKETS::AddPanel(int x, int z, PacketColour colour, bool diagonal,
                                        bool target) {
  // A full page drops the panel and keeps its count, so callers have to expect null.
  if (count >= capacity) return nullptr;
  stcCubePacket& packet = packets[count++];
  // The slot may hold an earlier panel, so kind, corners, texture and colour are all written
  // again.
  packet.kind = kPacketOpaque;
  packet.coverCell(x, z, 0, diagonal);
  textureAsPanel(packet, target);
  packet.setColour(colour);
  return &packet;
}

stcCubePacket* M_CUBE_PACKETS::AddPanel(const MF_CUBE* cube, PacketColour colour, float offset,
                                        bool target) {
  stcCubePacket* const packet = AddPanel(cube->x, cube->z, colour, cube->diagonal, target);
  // The cell version has laid the quad flat at 0; this replaces all four corners with the cube's
  // slope and step.
  if (packet) packet->coverCube(*cube, offset);
  return packet;
}

void M_CUBE_PACKETS::ChangeTexture() {
  for (stcCubePacket& packet : used()) textureAsPanel(packet, false);
}

void M_AR::MakeEffectPanel() {
  for (const MF_CUBE& cube : allCubes()) {
    if (!cube.geoFlag) continue;
    pages[kPageGeoPanels].AddPanel(&cube, geoPanelColour(cube.geoColour), kGeoPanelOffset, false);
  }
}

// Changes the cubes alone. Panels already in the page stay until ClearEffectPanel.
void M_AR::ClearAllGeo() {
  for (MF_CUBE& cube : allCubes()) cube.geoFlag = cube.geoColour = 0;
}

void M_AR::ClearAllFlg() {
  for (MF_CUBE& cube : allCubes()) cube.flags = 0;
}

void MakeEffectPanel() {
  for (M_AR& area : g_aMapAr) {
    if (area.made) area.MakeEffectPanel();
  }
}

// Swaps textures in place instead of making the panels again, which would draw new random colours.
void ReMakeEffectPanel() {
  for (M_AR& area : g_aMapAr) {
    if (area.made) area.pages[kPageGeoPanels].ChangeTexture();
  }
}

void ClearEffectPanel() { clearPage(kPageGeoPanels); }
void ClearTargetPanel() { clearPage(kPageTargetPanels); }

void MakeTargetPanel(int x, int z, int set) {
  if (set < 0 || set >= std::ssize(s_aaTargetPanelCol)) return;
  const PacketColour colour = s_aaTargetPanelCol[set];
  if (const MF_CUBE* const cube = GetCube(kMainLayer, x, z)) {
    // The cube names its own area, so the panel lands in the page of the area that holds the cell.
    g_aMapAr[cube->area].pages[kPageTargetPanels].AddPanel(cube, colour, kTargetPanelOffset, true);
    return;
  }
  stcCubePacket* const packet =
      g_aMapAr[kMainArea].pages[kPageTargetPanels].AddPanel(x, z, colour, false, true);
  // AddPanel has put the quad at height 0, so it is laid again at the off-map height with the same
  // vertex order.
  if (packet) packet->coverCell(x, z, kOffMapPanelHeight, false);
}
