// The gate to the item world.
#pragma once

void IM_Init();
void IM_Main();
