// The music shop.
#pragma once

void MusicShopInit();
void MusicShopMain();
