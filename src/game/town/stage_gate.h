// The gate to the stages: a list of areas, then a list of the chosen area's stages. It is left only
// through scripts. Main thread only.
#pragma once

#include "game/town/stage_list.h"

/// Opens on the areas.
void Dungeon_Init();
/// Opens on the stages of the campaign's chosen area.
void Dungeon_Init2();
void Dungeon_Main();

/// The area under the cursor of the first list, or -1 while the stages are shown.
int gateAreaUnderCursor();
/// The id of the stage under the cursor of the second list, or 0 while the areas are shown.
int gateStageUnderCursor();
