/*
 * Finds entries of the sound packs in tables built at compile time and reads them through one
 * asynchronous file. A pack type selects a section and an entry number selects a row; the
 * section's base plus the row's offset is the position in the file. mLoadSoundPack only stores the
 * name, so a reopen must follow before anything is read through that file. Every operation is
 * driven by poll: mGetSoundBuffer waits to the end, while loadBank gives up when the game goes
 * into standby.
 */
#include "library/sound/pack_loader.h"

#include <array>
#include <cstring>
#include <span>

#include "library/pack/pack.h"
#include "library/sound/host.h"

namespace VelSound {
namespace {

constexpr std::size_t kLongestName = 256;

/// A section starts with its own table, and its entries follow one another. The last row only
/// marks the end. Entries beyond the `sizes` given share what is left up to `end`.
template <std::size_t N>
constexpr std::array<PackEntry, N> section(std::initializer_list<std::uint32_t> sizes,
                                           std::uint32_t end = 0) {
  std::array<PackEntry, N> rows{};
  // The table takes 4 bytes and 8 for each row, so with N = 3 the first entry starts at 28. For
  // sizes 2007728 and 41568 the second starts at 2007756 and the end row at 2049324.
  std::uint32_t offset = 4 + 8 * N;
  for (std::uint32_t i = 0; i + 1 < N; ++i) {
    // The share is worked out anew for each entry, so the last one takes the whole remainder and
    // stops exactly at `end`. With 15 rows, 268916 bytes are left for twelve entries, and the
    // first of them gets 22409.
    const std::uint32_t size = i < sizes.size() ? sizes.begin()[i] : (end - offset) / (N - 1 - i);
    rows[i] = {offset, size};
    offset += size;
  }
  rows.back() = {offset, 1};
  return rows;
}

constexpr auto asBgmOffsetTable = section<91>({}, 96 << 20);
constexpr auto asSeOffsetTable_us = section<3>({2007728, 41568});
constexpr auto asNoResidingSoundOffsetTable_us = section<15>({306432, 1152}, 576624);
constexpr auto asMsgOffsetTable_us = section<3952>({}, 96 << 20);
constexpr auto asSeOffsetTable_jp = section<3>({2071952, 43608});
constexpr auto asNoResidingSoundOffsetTable_jp = section<15>({306432, 1152}, 576624);
constexpr auto asMsgOffsetTable_jp = section<3940>({}, 96 << 20);
constexpr auto AddVoiceOffsetTable_us = section<3>({100160, 4864});
constexpr auto AddVoiceOffsetTable_jp = AddVoiceOffsetTable_us;

struct Section {
  std::span<const PackEntry> entries;
  std::uint32_t base;
  // The -1 marks a section without resident banks; loadBank then refuses each of its entries.
  int headerBankSize = -1;
  int bodyBankSize = -1;
};

/// By PackType.
constexpr Section kSections[] = {
    {asBgmOffsetTable, 2048},
    {asSeOffsetTable_us, 4096, 48000, 2072000},
    {asNoResidingSoundOffsetTable_us, 2054144, 3000, 307000},
    {asMsgOffsetTable_us, 2631680},
    {asSeOffsetTable_jp, 10240, 48000, 2072000},
    {asNoResidingSoundOffsetTable_jp, 2127872, 3000, 307000},
    {asMsgOffsetTable_jp, 2725888},
    {AddVoiceOffsetTable_us, 16384, 7000, 129000},
    {AddVoiceOffsetTable_jp, 18432, 7000, 129000},
};

template <typename Range>
auto* elementAt(Range& range, int index) {
  return index >= 0 && index < std::ssize(range) ? &range[index] : nullptr;
}

}  // namespace

int giGetPackSize(int type, int which) {
  const Section* section = elementAt(kSections, type);
  if (!section) return -1;
  return which == kHeaderBank ? section->headerBankSize
         : which == kBodyBank ? section->bodyBankSize
                              : -1;
}

PackEntry* clsSoundDirectory::mGetChildData(int index) { return elementAt(entries_, index); }

clsSoundDirectory* clsSoundDirectory::mGetChildDirectory(int index) {
  return elementAt(children_, index);
}

int clsSoundDirectory::mMakeChildDirectory(int count) {
  if (count < 1) return 0;
  // Replaces the earlier children, so pointers from mGetChildDirectory are no longer valid. A
  // count below 1 leaves them as they are.
  children_.assign(count, clsSoundDirectory());
  return 1;
}

int clsSoundLoader::mLoadSoundPack(const char* name) {
  name_.assign(name, strnlen(name, kLongestName));
  return 1;
}

// Blocks until the open has ended. The 1 does not tell whether it succeeded; that is in
// file_.status.
int clsSoundLoader::mReopenSoundPack() {
  mReopenSoundPack2();
  while (poll()) {
  }
  return 1;
}

int clsSoundLoader::mReopenSoundPack2() {
  // Asking the file manager for no name at all would only put a warning into the log.
  if (name_.empty()) {
    file_.status = -1;
  } else {
    glOpenFileAsync(&file_, name_.c_str(), 0, 0);
  }
  return 1;
}

int clsSoundLoader::mCloseSoundPack() {
  if (file_.file) glCloseFileAsync(&file_);
  while (poll()) {
  }
  return file_.status >= 0;
}

const PackEntry* clsSoundLoader::mGetSoundData(int type, int entry) const {
  // Shared by all calls: the next one overwrites the result, so use or copy it first.
  static PackEntry found;
  const Section* section = elementAt(kSections, type);
  const PackEntry* row = section ? elementAt(section->entries, entry) : nullptr;
  if (!row) return nullptr;
  // Entry 0 of the section at 4096 starts at 4096 + 28 = 4124.
  found = {section->base + row->offset, row->size};
  return &found;
}

// The buffer must have room for the whole entry, whose size mGetSoundData gives.
void* clsSoundLoader::mGetSoundBuffer(int type, int entry, void* buffer) {
  const PackEntry* found = mGetSoundData(type, entry);
  if (!found) return nullptr;
  // The buffer is the caller's, so no read may still be filling it once this returns.
  file_.position = found->offset;
  glLseekFileAsync(&file_, found->offset);
  while (poll()) {
  }
  glReadFileAsync(&file_, buffer, found->size);
  while (poll()) {
  }
  return buffer;
}

void* clsSoundLoader::loadBank(int type, int entry, BankPart part) {
  const PackEntry* found = mGetSoundData(type, entry);
  const int capacity = giGetPackSize(type, part);
  // The cast keeps the comparison signed. Against an unsigned size, a capacity of -1 would become
  // the largest value and let every entry through.
  if (!found || static_cast<int>(found->size) > capacity) return nullptr;

  // An open content pack that has a file of this name is read in place of the ordinary one.
  if (gcDLFsDrm.GetPackHead() && gcDLFsDrm.GetSize(name_.c_str()) != 0) {
    // The block has the bank's full capacity, not the entry's size: 48000 bytes for an entry of
    // 41568. The loader keeps no pointer to it, so it passes to the caller.
    void* const bank = glMallocHiAlign4(capacity);
    if (!bank) return nullptr;
    const int read = gcDLFsDrm.Read(name_.c_str(), bank, found->size, found->offset);
    if (read != kNoRead && gcDLFsDrm.MsWait(read, true)) return bank;
    _glFreeHi(bank);
    return nullptr;
  }
  // The block is taken once the seek is done. An abandoned read may still be filling it, so it is
  // not freed.
  if (!seekTo(*found)) return nullptr;
  void* const bank = glMallocHiAlign4(capacity);
  if (!bank) return nullptr;
  glReadFileAsync(&file_, bank, found->size);
  return waitForFile() ? bank : nullptr;
}

// Takes the entry by value, so a later mGetSoundData call cannot change it.
bool clsSoundLoader::seekTo(PackEntry entry) {
  file_.position = entry.offset;
  glLseekFileAsync(&file_, entry.offset);
  return waitForFile();
}

// True means that the file is no longer busy, not that the operation succeeded. False means that
// it was abandoned and may still be running.
bool clsSoundLoader::waitForFile() {
  while (poll()) {
    if (host::isStandingBy()) return false;
  }
  return true;
}

}  // namespace VelSound
