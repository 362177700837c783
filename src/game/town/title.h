// The title screen.
#pragma once

void Title_Set();
void Title_Init();
void Title_Main();
