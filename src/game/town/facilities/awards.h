// The judgment office.
#pragma once

/// -1 while it is still preparing.
int POST_Init();
void POST_Main();
