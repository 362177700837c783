// The handheld's volatile memory: a region that holds the boot data and is given back while the
// machine sleeps. On this platform the region is empty and no power event ever arrives.
#pragma once

#include <cstdint>

/// 1 once the boot loading has read "start_vm.lzs"; from then on a lock refills the region.
extern std::int32_t s32FirstLoadingVMFlag;

/// 1 while the machine is suspended.
extern std::uint8_t su8SuspendFlag;

/// Open and close the file that the region is refilled from.
void openVolatileImage();
void closeVolatileImage();

bool VolatileMem_Lock();
bool VolatileMem_UnLock();

/// Restore and save the part of the region that the file does not hold.
void VolatileMem_LockProcess();
void VolatileMem_UnlockProcess();

void* VolatileMem_GetMemory();

int VolatileMem_SuspendingCallBack(int, int, void*);
int VolatileMem_ResumeCompCallBack(int, int, void*);
int VolatileMem_StandingbyCallBack(int, int, void*);

inline void VolatileMem_LockMutex() {}
inline void VolatileMem_UnlockMutex() {}
inline void VolatileMem_SleapResumeWait() {}
inline void VolatileMem_MemState() {}
inline bool VolatileMem_IsSleapResumming() { return false; }
