/*
 * Holds the classic skin's shared texture objects and gives back device textures in one call,
 * which also covers the animation shadow texture and the item-name cache.
 */
#include "shell/draw/system_textures.h"

#include <initializer_list>

#include "library/anim/anim.h"
#include "shell/text/item_name_cache.h"

clsTxp Stex1;
clsTxp Stex2;
clsTxp Stex5;
clsTxp Wtex;
clsTxp Wtex2;
clsTxp Waku;
clsTxp StatTex;
clsTxp CharMakeTex;
clsTxp NumTex;
clsTxp Item;
clsTxp MJTX2;
clsTxp ShopBg;

void ReleaseSYSTexture() {
  for (clsTxp* texture : {&gcAnmShadowTexture, &Stex1, &Stex2, &Stex5, &Wtex, &Wtex2, &Waku,
                          &NumTex, &Item, &StatTex, &CharMakeTex}) {
    texture->destroyAdapterTexture();
  }
  releaseItemNameCache();
}
