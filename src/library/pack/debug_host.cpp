/*
 * Answers the calls of a file link from a small state block and moves no data: the stream calls
 * report only whether the stream's entry is non-zero, and ignore sizes and offsets.
 */
#include "library/pack/debug_host.h"

#include "engine/compat/file_io.h"

namespace {

constexpr int kStreams = 16;

struct DebugFsInfo {
  std::uint32_t reserved[7];
  std::int32_t deviceType;
  std::uint32_t streams[kStreams];
};
static_assert(sizeof(DebugFsInfo) == 96);
DebugFsInfo info;

bool isOpen(int stream) { return stream >= 0 && stream < kStreams && info.streams[stream] != 0; }

}  // namespace

void VelDebugFs_Initialize() { info = {}; }
void VelDebugFs_SetDeviceType(int type) { info.deviceType = type; }
int VelDebugFs_GetDeviceType() { return info.deviceType; }

bool VelDebugFs_SeekStream(int stream, int, int) { return isOpen(stream); }
bool VelDebugFs_WriteStream(int stream, void*, int) { return isOpen(stream); }
bool VelDebugFs_ReadStream(int stream, void*, int) { return isOpen(stream); }

clsVftpClient::clsVftpClient(unsigned long size)
    : clsVftpClient(glMallocHiAlign4(static_cast<unsigned>(size)), size) {
  // Set after the delegated constructor has run, so that the destructor frees this buffer but
  // leaves a caller's alone.
  ownsBuffer = true;
}

clsVftpClient::clsVftpClient(void* buffer, unsigned long size)
    : transferBuffer(buffer), bufferSize(static_cast<std::uint32_t>(size)) {}

clsVftpClient::~clsVftpClient() {
  if (ownsBuffer) _glFreeHi(transferBuffer);
}
