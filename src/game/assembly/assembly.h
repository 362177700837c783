// The assembly and character creation.
#pragma once

struct stcWishDat;

/// The bill that was chosen; null before the first.
inline const stcWishDat* CMws;

void CM_Init();
void CM_Init2();
void CM_Main();

/// The assembly's current mode.
int CM_Getmode();
