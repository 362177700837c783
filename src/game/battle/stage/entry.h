// The ways into a battle.
#pragma once

void Battle_Set();
void Battle_Init();
void Battle_Init2();
void Battle_Init3();
int Battle_InitD();

void Battle_Destroy();
