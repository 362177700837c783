// The shop.
#pragma once

void SHP_Init();
void SHP_Main();
