// The translucent squares on the map's cells: geo-effect panels, and the target panels that show a
// range. They stay until they are cleared. Main thread only.
#pragma once

#include <cstdint>

/// Red, green, blue and alpha by geo colour + 1, where 128 is full.
inline constexpr std::int32_t GeoChrCol[9][4] = {
    {128, 128, 128, 48}, {128, 32, 32, 128},   {32, 128, 32, 128},
    {32, 32, 128, 128},  {128, 128, 32, 128},  {128, 32, 128, 128},
    {32, 128, 128, 128}, {128, 128, 128, 128}, {32, 32, 32, 128},
};

enum TargetPanelSet { kPanelWhite, kPanelRed, kPanelYellow, kPanelLightBlue, kPanelBlue };

/// Adds a panel for each cube with a geo flag. Clear the old ones first.
void MakeEffectPanel();
void ClearEffectPanel();
/// After a change of skin.
void ReMakeEffectPanel();

/// Adds a panel in a TargetPanelSet's colour, on any cell, unless its area's page is full.
void MakeTargetPanel(int x, int z, int set);
void ClearTargetPanel();
