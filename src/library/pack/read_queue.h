// The library's file interface: one queue of reads, served one at a time in the order queued. A
// read is named by a positive id; -1 means that it was refused. The handle and the destination must
// stay valid until the read is idle, but the handle may be closed before that. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/compat/file_io.h"

inline constexpr int kReadQueueCapacity = 16;
inline constexpr int kNoRead = -1;

/// Open modes; only the low four bits count.
inline constexpr unsigned char kOpenRequired = 0;
inline constexpr unsigned char kOpenMayBeMissing = 35;

int VelFile_Init();

/// Lets the read in progress end and drops the queued ones.
void VelFile_Exit();

/// One step of the queue. A read takes at least three.
void VelFile_Main();

/// Opens the upper-cased name and returns 0; the handle's status is negative when that failed.
int VelFile_Open(VEL_FILE* file, const char* name, unsigned char mode);
int VelFile_Close(VEL_FILE* file);
/// The name to tell of an open file in the log: the file that was opened in place of `name`,
/// such as its Japanese twin, or else `name` as the caller spelt it.
std::string VelFile_Name(const VEL_FILE* file, const char* name);

/// The number of bytes that reads deliver; 0 after a failed open.
std::uint64_t VelFile_GetSize(VEL_FILE* file);
std::uint64_t VelFile_GetPos(VEL_FILE* file);
std::uint64_t VelFile_SetPos(VEL_FILE* file, std::uint64_t position);

/// Queues a read at the handle's position and advances that; -1 when the queue is full.
int VelFile_Read(VEL_FILE* file, void* destination, std::uint64_t size);

/// A read whose bytes are thrown away, to warm the system's cache.
int VelFile_ReadAhead(VEL_FILE* file, std::uint64_t size);

/// False while the read is queued or being served.
bool VelFile_isIdle(int id);

/// Pumps the queue until the read is idle. Returns 1.
int VelFile_Wait(int id);

/// Reads at `position` and waits, behind whatever is queued; false when the file ends before.
bool VelFile_ReadNow(VEL_FILE* file, std::uint64_t position, void* destination, std::uint64_t size);

/// Pumps until the queue would take another read.
void VelFile_WaitForRoom();

/// Files cannot be written through the queue.
inline int VelFile_Write(VEL_FILE*, void*, std::uint64_t) { return -1; }
inline int VelFile_GetErrorString(VEL_FILE*, char*) { return -1; }

/// Reads a whole file into `destination`, or into a new block (freed with _glFreeHi) when that is
/// null, and returns the buffer.
void* Fread2(const char* name, void* destination);

/// The size of what Fread2 last read: 0 for an empty or missing file.
extern std::int32_t ss32FreadSize;
