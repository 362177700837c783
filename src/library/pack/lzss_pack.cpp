/*
 * Keeps the compressed members of one pack in a single run of memory and decodes them one by one
 * into numbered slots. Loading checks the directory first, then reads everything from the first
 * member to the end of the last, into a block of its own or into the map's spare memory. GetFile
 * turns a member's offset in the pack into an offset in that run. Decoded slots are separate
 * blocks, so moving the body aside leaves them alone, while AllRelease drops them with the rest.
 */
#include "library/pack/lzss_pack.h"

#include <algorithm>

#include "library/anim/bank.h"
#include "library/host.h"
#include "library/pack/lzss.h"
#include "library/pack/pack.h"
#include "platform/log.h"

clsLzsPack gCutinLzsPack;

namespace {

/// Whether every member has data, and ends before the next begins.
bool liesInOrder(std::span<const pack::Entry> members) {
  std::size_t end = 0;
  for (const pack::Entry& member : members) {
    if (member.offset == pack::kAbsent || member.offset < end) return false;
    end = std::size_t{member.offset} + member.size;
  }
  return true;
}

}  // namespace

std::size_t clsLzsPack::bodyLength() const {
  const auto members = directory_.entries();
  if (!liesInOrder(members)) return 0;
  // Gaps between members count too: 10 bytes at 64 and 20 bytes at 80 give 80 - 64 + 20 = 36.
  return members.back().offset - members.front().offset + members.back().size;
}

template <typename Read>
bool clsLzsPack::readBody(std::span<std::uint8_t> room, const char* name, Read read) {
  const std::size_t length = bodyLength();
  if (length == 0 || length > room.size() ||
      !read(directory_.entries().front().offset, room.data(), length)) {
    err_printf("The pack %s is damaged or too large.\n", name);
    AllRelease();
    return false;
  }
  body_ = room.first(length);
  host::drawLoadingIndicator();
  return true;
}

bool clsLzsPack::Initialize(const char* name) {
  if (!name) return false;
  if (gcDLFsDrm.result == kPackOpen) return ReadDLData(name);
  AllRelease();

  VEL_FILE file;
  VelFile_Open(&file, name, kOpenRequired);
  const auto read = [&file](std::size_t offset, void* destination, std::size_t size) {
    return VelFile_ReadNow(&file, offset, destination, size);
  };
  const std::string shown = VelFile_Name(&file, name);
  if (!directory_.load(shown.c_str(), VelFile_GetSize(&file), read)) return false;
  ownBody_ = HeapBlock(bodyLength());
  return readBody(ownBody_.bytes(), shown.c_str(), read);
}

bool clsLzsPack::ReadDLData(const char* name) {
  AllRelease();
  const int size = gcDLFsDrm.GetSize(name);
  if (size < 0) return false;
  const auto read = [name](std::size_t offset, void* destination, std::size_t length) {
    // Read refuses when the queue is full, so a place must be free first. The offset counts from
    // the start of the member, which lets the directory of the inner pack be used unchanged.
    VelFile_WaitForRoom();
    const int id =
        gcDLFsDrm.Read(name, destination, static_cast<int>(length), static_cast<int>(offset));
    return id != kNoRead && gcDLFsDrm.MsWait(id, true);
  };
  return directory_.load(name, size, read) && readBody(host::mapSpareMemory(), name, read);
}

void* clsLzsPack::GetFile(unsigned slot, const char* name) {
  const auto members = directory_.entries();
  if (slot >= kSlots || members.empty()) return nullptr;
  const pack::Entry* member = directory_.find(name);
  if (!member) member = &members.front();

  // Tables bound to the old block must let go of it before the slot is overwritten.
  ReleaseFile(slot);
  slots_[slot] = decodeLzsFile(body_.subspan(member->offset - members.front().offset, member->size),
                               member->name);
  return slots_[slot].data();
}

void clsLzsPack::ReleaseFile(unsigned slot) {
  if (slot >= kSlots) return;
  Anm::releaseTablesBoundTo(slots_[slot].data());
  slots_[slot].reset();
}

void clsLzsPack::ReleaseAllFile() {
  for (unsigned slot = 0; slot < kSlots; ++slot) ReleaseFile(slot);
}

void clsLzsPack::AllRelease() {
  ReleaseAllFile();
  directory_.clear();
  body_ = {};
  ownBody_.reset();
  savedBody_.reset();
}

void clsLzsPack::TemporarySave() {
  savedBody_ = HeapBlock(body_.size());
  if (savedBody_) std::ranges::copy(body_, savedBody_.data());
}

// Writes to the place body_ still names, so no load or AllRelease may come between the save and
// this.
void clsLzsPack::TemporaryLoad() {
  std::ranges::copy(savedBody_.bytes(), body_.begin());
  savedBody_.reset();
}
