// The music shop: buying tracks that have been heard, and choosing the item world's music.
// Main thread only.
#pragma once

void MusicShopInit();
/// One frame; returns 0. The shop leaves by the event that reloads the town.
int MusicShopMain();
