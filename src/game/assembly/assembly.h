// The assembly and character creation.
#pragma once

void CM_Init();
void CM_Init2();
void CM_Main();

/// The assembly's current mode.
int CM_Getmode();
