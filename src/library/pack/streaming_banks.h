// Loading animation banks and large textures in the background. The caller chooses one of 39 banks;
// a load first releases what that held. A bank or table number out of range is ignored, and a load
// that fails is logged and ends idle with nothing bound. Main thread only.
#pragma once

#include "library/pack/volatile_region.h"

class clsTxp;

inline constexpr int kStreamingBanks = 39;

/// Opens the streaming packs.
void VolatileMem_Initialize();
void VolatileMem_Finalize();

/// Loads a member of the animation pack and binds it to animation table `table`.
void VolatileMem_LoadAnime(int bank, int table, const char* name);

/// The same for a compressed member, decoded a slice each frame. When another bank is already
/// loading that file, `bank` only waits for it and `table` is not used.
void VolatileMem_LoadAnimeLZS(int bank, int table, const char* name);
void VolatileMem_LoadShortAnimeLZS(int bank, int table, const char* name);

/// Loads a picture of the current skin and makes `texture` from it. The texture goes on
/// showing its picture, even after the bank is released, until it is made anew or destroyed.
void VolatileMem_LoadBustUp(int bank, clsTxp* texture, const char* name);
void VolatileMem_LoadBG(int bank, clsTxp* texture, const char* name);

bool VolatileMem_IsIdle(int bank);
bool VolatileMem_IsIdleAll();
void VolatileMem_Wait(int bank);

/// Frees the bank's data and empties the animation table that is bound to it.
void VolatileMem_ReleaseBank(int bank);
void VolatileMem_ReleaseAll();

/// One step of every busy bank, then one of the read queue.
void VolatileMem_Main();

/// The bank that is loading this animation file, or -1.
int VolatileMem_CheckReadAnimeBank(const char* name);

/// Keeps `bank` busy until the loading bank `source` is done.
void VolatileMem_AnimeLink(int bank, int source);

/// Marks `bank` and those linked after it as finished.
void VolatileMem_CompleteAnimeLink(int bank);

/// Reads ahead a short animation and returns the read id.
int gSetUMDCacheAnm(const char* name);
bool gUMDCacheAnm_IsIdle(int id);

/// Reads ahead the common short animations, blocking.
void gSetUMDCacheAnm_ALL();
