// The assembly and character creation.
#pragma once

void CM_Init();
void CM_Init2();
void CM_Main();
