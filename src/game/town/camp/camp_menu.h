// The camp menu.
#pragma once

void FOR_Init(int);
int FOR_Main();
