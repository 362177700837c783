// The gate to the stages: a list of areas, then a list of the chosen area's stages. It is left only
// through scripts. Main thread only.
#pragma once

#include "game/town/stage_list.h"

/// Opens on the areas.
void Dungeon_Init();
/// Opens on the stages of the campaign's chosen area.
void Dungeon_Init2();
void Dungeon_Main();
