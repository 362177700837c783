// The handheld's ways to reach files on a development machine. On this platform they keep their
// state and transfer nothing.
#pragma once

#include <cstdint>

void VelDebugFs_Initialize();
inline void VelDebugFs_Finalize() {}
inline void VelDebugFs_Main() {}
inline void _gDebug_PrintScreen(int) {}

void VelDebugFs_SetDeviceType(int type);
int VelDebugFs_GetDeviceType();

inline int VelDebugFs_WriteFile(const char*, void*, int) { return 0; }
inline int VelDebugFs_ReadFile(const char*, void*) { return 0; }
inline int VelDebugFs_GetFileSize(const char*) { return 0; }
inline int VelDebugFs_OpenStream(const char*, int, int) { return 0; }
inline void VelDebugFs_CloseStream(int) {}

// Each tells whether the stream (0 to 15) is open.
bool VelDebugFs_SeekStream(int stream, int offset, int origin);
bool VelDebugFs_WriteStream(int stream, void* source, int size);
bool VelDebugFs_ReadStream(int stream, void* destination, int size);

class clsVftpClient {
 public:
  enum OPEN_MODE : std::int32_t { kClosed, kReading, kWriting };

  /// With a transfer buffer of its own.
  explicit clsVftpClient(unsigned long size);
  /// With the caller's.
  clsVftpClient(void* buffer, unsigned long size);
  ~clsVftpClient();
  clsVftpClient(const clsVftpClient&) = delete;
  clsVftpClient& operator=(const clsVftpClient&) = delete;

  int mOpen(const char*, OPEN_MODE) { return -1; }
  int mClose() { return 0; }
  int mEstablishDataConnection() { return -1; }
  int mRead(void*, unsigned long) const { return mode == kReading ? 0 : -1; }
  int mWrite(const void*, unsigned long) const { return mode == kWriting ? 0 : -1; }
  void mStartConnectionThread() {}

  OPEN_MODE mode = kClosed;
  std::int32_t connections[3] = {-1, -1, -1};
  std::int32_t counters[3] = {};
  void* transferBuffer;
  std::uint32_t bufferSize;
  bool ownsBuffer = false;
};
