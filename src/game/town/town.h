// The walkable town.
#pragma once

void ITown_Set();
void ITown_Init();
void ITown_Init2();
void ITown_Main();
void ITown_Destroy();
void set_Tmode(int mode);
