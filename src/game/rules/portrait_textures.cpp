/*
 * Holds the face and bust-up texture slots and destroys their adapter textures on release.
 */
#include "game/rules/portrait_textures.h"

clsTxp WFtx[kFaceTextureCount];
clsTxp BUtx[kBustUpTextureCount];

void ReleaseWFTexture() {
  for (clsTxp& face : WFtx) face.destroyAdapterTexture();
}

void ReleaseBUTexture() {
  for (clsTxp& bustUp : BUtx) bustUp.destroyAdapterTexture();
}
