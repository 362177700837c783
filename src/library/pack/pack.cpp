/*
 * Turns member names into queued reads, either at an offset in one open pack or, in bypass mode,
 * from a loose file per read. Opening loads the directory, and each later lookup goes through it.
 * Callers get an id back and poll or wait on it; for loose files that polling also releases the
 * handle. The additional-content variant records how the opening went in `result` and can pump the
 * queue itself while it waits.
 */
#include "library/pack/pack.h"

#include <cstring>

#include "library/host.h"

clsVelFsDrm gcDLFsDrm;

namespace {

constexpr std::size_t kMostLooseReads = 16;

}  // namespace

VelFs::~VelFs() { Finalize(); }

VelFs::Opened VelFs::open(const char* name, unsigned char mode) {
  Finalize();
  bypassPath_.clear();
  VelFile_Open(&file_, name, mode);
  // Only the mode that allows a missing file stops here. Otherwise a failed open goes on with size
  // 0, which the directory refuses and logs, so it ends as kDamaged.
  if (file_.status < 0 && mode == kOpenMayBeMissing) return Opened::kMissing;

  const auto read = [this](std::size_t offset, void* destination, std::size_t size) {
    return VelFile_ReadNow(&file_, offset, destination, size);
  };
  const std::string shown = VelFile_Name(&file_, name);
  if (directory_.load(shown.c_str(), VelFile_GetSize(&file_), read)) return Opened::kPack;
  VelFile_Close(&file_);
  return Opened::kDamaged;
}

int VelFs::Init(const char* name, bool) {
  return !name || open(name, kOpenRequired) == Opened::kPack;
}

// The queue still points at the loose handles, so each read is waited for before its handle goes.
// Wait also removes the entry, which is what ends the loop.
void VelFs::Finalize() {
  while (!looseReads_.empty()) Wait(looseReads_.back().id);
  bypass_ = false;
  if (!directory_.bytes()) return;
  VelFile_Close(&file_);
  directory_.clear();
}

int VelFs::GetSize(const char* name) {
  if (bypass_) return glGetFileSize((bypassPath_ + name).c_str(), 0);
  const pack::Entry* const entry = directory_.find(name);
  return entry ? static_cast<int>(entry->size) : -1;
}

const pack::Entry* VelFs::findPresent(const char* name) const {
  const pack::Entry* const entry = directory_.find(name);
  return entry && entry->offset != pack::kAbsent ? entry : nullptr;
}

int VelFs::Read(const char* name, void* destination, int size, int offset) {
  if (size < 0 || offset < 0) return kNoRead;
  if (bypass_) return readLoose(name, destination, size, offset);
  const pack::Entry* const entry = findPresent(name);
  if (!entry) return kNoRead;
  VelFile_SetPos(&file_, std::uint64_t{entry->offset} + offset);
  return VelFile_Read(&file_, destination, size);
}

int VelFs::ReadAhead(const char* name) {
  const pack::Entry* const entry = bypass_ ? nullptr : findPresent(name);
  if (!entry) return kNoRead;
  VelFile_SetPos(&file_, entry->offset);
  return VelFile_ReadAhead(&file_, entry->size);
}

// Dropping a loose read releases its file.
int VelFs::readLoose(const char* name, void* destination, int size, int offset) {
  // Finished reads that nobody asked about still hold places, so they are swept out before a new
  // read is refused.
  if (looseReads_.size() == kMostLooseReads) {
    looseReads_.remove_if([](const LooseRead& read) { return VelFile_isIdle(read.id); });
    if (looseReads_.size() == kMostLooseReads) return kNoRead;
  }
  LooseRead& read = looseReads_.emplace_back();
  // Path and name are joined as they stand, so the bypass path must bring its own trailing
  // separator.
  VelFile_Open(&read.file, (bypassPath_ + name).c_str(), kOpenRequired);
  VelFile_SetPos(&read.file, offset);
  if (read.file.status >= 0) read.id = VelFile_Read(&read.file, destination, size);
  if (read.id != kNoRead) return read.id;
  looseReads_.pop_back();
  return kNoRead;
}

bool VelFs::isIdle(int id) {
  if (!VelFile_isIdle(id)) return false;
  looseReads_.remove_if([id](const LooseRead& read) { return read.id == id; });
  return true;
}

int VelFs::Wait(int id) {
  VelFile_Wait(id);
  return isIdle(id);
}

int VelFs::SetBypassPath(const char* directory) {
  if (std::strlen(directory) > kLongestBypassPath) return 0;
  bypassPath_ = directory;
  return 1;
}

int VelFs::GetBypassPath(char* destination, int capacity) const {
  // The capacity is held against the longest allowed path, not the current one: 84 is enough,
  // while 20 gives 0 even for a path of five letters.
  const bool fits = capacity > kLongestBypassPath;
  if (capacity > 0) std::strcpy(destination, fits ? bypassPath_.c_str() : "");
  return fits;
}

int clsVelFsDrm::Init(const char* name, bool) {
  result = kPackClosed;
  if (!name) return 1;
  switch (open(name, kOpenMayBeMissing)) {
    case Opened::kPack: result = kPackOpen; break;
    case Opened::kMissing: result = kPackMissing; break;
    case Opened::kDamaged: result = kPackDamaged; break;
  }
  return result == kPackOpen;
}

void clsVelFsDrm::Finalize() {
  result = kPackClosed;
  VelFs::Finalize();
}

bool clsVelFsDrm::MsWait(int id, bool drawLoading) {
  while (!isIdle(id)) {
    if (drawLoading) host::drawLoadingIndicator();
    host::standBy();
    VelFile_Main();
  }
  // The queue copies a finished read's status into the handle it was queued with, so a failed read
  // from the pack shows up here.
  return file_.status >= 0;
}
