// The judgment office.
#pragma once

/// -1 while it is still preparing.
int POST_Init();
void POST_Main();

/// How far POST_Init has come; 0 starts it anew.
inline unsigned char POSTinitstep;
