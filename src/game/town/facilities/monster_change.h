// The class change of monsters.
#pragma once

int MCHANGE_Init();
void MCHANGE_Main();
