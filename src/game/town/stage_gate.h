// The gate to the story's stages.
#pragma once

void Dungeon_Init();
void Dungeon_Init2();
void Dungeon_Main();

/// Which gate is open: 0 the story's.
inline int Dtype;
inline void Dungeon_type(int kind) { Dtype = kind; }
inline int Dungeon_gettype() { return Dtype; }
