// Five fixed pools from which the game takes blocks without touching the program heap. A block is
// 16-byte aligned, and a pool holds at most 1023. Main thread only. A pool number outside 0-4 fails
// or does nothing, except kAllPools where that is named.
#pragma once

#include <cstdint>

inline constexpr int kMemoryPoolCount = 5;
inline constexpr int kAllPools = -1;
/// The current map's data. It is wiped whole when the next map is loaded.
inline constexpr int kMapPool = 2;
/// The scratch memory of jobs.
inline constexpr int kJobPool = 3;
/// Never wiped.
inline constexpr int kDimensionMapPool = 4;

/// While non-zero, requests for kMapPool are served from kDimensionMapPool.
inline std::int32_t s32SetDimensionMapFlag;
inline std::int32_t gs32useMapMemorySize;

/// Sets up every pool at its configured size.
void Vel3D_Mem_Init_All();
/// Sets the configured size.
void SetInit_3DMem(int pool, int size);

// Each gives 1, or 0 when there is no memory. The first takes kAllPools too.
int Vel3d_Mem_Init(int pool, int size);
int Vel3d_Mem_Init_Main(int pool, int size);

/// Empties and zeroes a pool at once. Its blocks become invalid.
int Vel3d_Mem_Init_Main2(int pool);

/// The first gap that fits; null for size 0 or without room. A reused gap is not zeroed.
void* Vel3d_Mem_Malloc(int pool, int size);

/// 1 when freed or null; 0 when no block of the pool starts there.
int Vel3d_Mem_Free(int pool, void* block);

/// Whether the address lies in the pool's area.
bool Vel3d_Mem_Contains(int pool, const void* address);

/// Makes the pool, or kAllPools, refuse every request until Vel3d_Mem_Init_Main2.
void Vel3d_Mem_Clear(int pool);
void Vel3d_Mem_Destroy(int pool);

/// Returns the number of live blocks. `blocks` is -1 for a pool that refuses requests.
int Vel3d_Mem_CheckRemain(int pool, int* total, int* blocks, int* used);
