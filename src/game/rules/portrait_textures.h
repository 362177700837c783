// The texture slots of faces and bust-ups. Whoever draws them loads them.
#pragma once

#include "library/draw/txp.h"

inline constexpr int kFaceTextureCount = 101;
inline constexpr int kBustUpTextureCount = 10;

extern clsTxp WFtx[kFaceTextureCount];
extern clsTxp BUtx[kBustUpTextureCount];

/// Give the slots' GPU textures back, at shutdown.
void ReleaseWFTexture();
void ReleaseBUTexture();
