// The gate to the story's stages.
#pragma once

void Dungeon_Init();
void Dungeon_Init2();
void Dungeon_Main();
