// The save screen.
#pragma once

void Save_Init();
void Save_Main();
