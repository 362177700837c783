// The hospital.
#pragma once

void HTL_Init();
void HTL_Main();
