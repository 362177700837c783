/*
 * Loads data index files and finds names in them. load() opens the file, reads its table into
 * `entries` whichever of the three formats it has, and accepts it only when the ranges and the
 * sort order hold, because find() then searches by halves. addFsDat() appends each loaded index to
 * `indices_`, and findListed() asks them in that order. A hit is packed into one integer, the
 * table number above the entry's position, which listingOf() and getUid() take apart again.
 */
#include "platform/file/data_index.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file/descriptor.h"
#include "platform/log.h"
#include "platform/plain_file.h"

namespace {

/// A table-qualified index keeps the entry's position below this bit.
constexpr int kTableShift = 24;
// The limit is 16777216. A table with exactly that many entries still fits, since its last
// position is one less and leaves the table bits alone.
constexpr std::uint32_t kMaxEntries = 1U << kTableShift;

void logBanner(const char* name, const char* mode) {
  err_printf("##################\n# Initialize Fs(%s) %s!!\n##################\n", name, mode);
}

}  // namespace

// Descriptors start at -1, so an index whose opening stopped part way closes just the ones it got.
CFileMgrMlt::CFsDat::~CFsDat() {
  for (const int descriptor : descriptors) {
    if (descriptor >= 0) ::close(descriptor);
  }
}

// The steps depend on each other: readTable() sets `kind_` and fills `entries`, which the range
// and order checks then use. After a failure `entries` may be partly filled, so the object is to
// be dropped, as addFsDat() does.
bool CFileMgrMlt::CFsDat::load(const std::string& path, const char* name) {
  if (!openDescriptors(path)) return false;
  err_printf("#####OPENED####\n");
  if (!readTable(name) || !entriesLieWithin()) {
    err_printf("%s is damaged or is no data index, and is left out.\n", name);
    return false;
  }
  // Lookups search the table by halves, so one entry out of place hides others.
  if (const std::size_t misplaced = firstOutOfOrder(); misplaced < entries.size()) {
    err_printf("%s is damaged: its table is out of order at entry %zu (%.40s), and is left out.\n",
               name, misplaced, entries[misplaced].name.c_str());
    return false;
  }
  return true;
}

// Equal neighbours pass, so duplicate names and colliding hashes are accepted. For hashes 5, 9, 7
// the result is 2; a table of no or one entry yields its count, which load() takes as in order.
std::size_t CFileMgrMlt::CFsDat::firstOutOfOrder() const {
  for (std::size_t i = 1; i < entries.size(); ++i) {
    if (compare(entries[i], entries[i - 1].name.c_str(), entries[i - 1].hash) < 0) return i;
  }
  return entries.size();
}

// Negative when the entry sorts before the key, as with strcmp. The name formats ignore `hash` and
// the full format ignores `name`, so there two names with one hash count as equal and findByHash()
// has to tell them apart.
int CFileMgrMlt::CFsDat::compare(const Listing& entry, const char* name, std::uint64_t hash) const {
  switch (kind_) {
    case Kind::kPlatform: return std::strcmp(entry.name.c_str(), name);
    case Kind::kHandheld: {
      // Both keys are zero-filled to the full size, so a short name has defined bytes behind it
      // and a longer one is cut. No terminator is needed because the size is passed along.
      char left[data_index::kHandheldKeySize] = {};
      char right[data_index::kHandheldKeySize] = {};
      entry.name.copy(left, sizeof left);
      std::strncpy(right, name, sizeof right);
      return compareNameWords(left, right, sizeof left);
    }
    // Compared instead of subtracted, as a 64-bit difference would not fit the int result.
    case Kind::kFull: return entry.hash < hash ? -1 : entry.hash > hash ? 1 : 0;
  }
  return 0;
}

// Opens the same path once per descriptor; getUid() later picks one by channel. The first failure
// ends the loop and leaves the rest at -1.
bool CFileMgrMlt::CFsDat::openDescriptors(const std::string& path) {
  for (int& descriptor : descriptors) {
    descriptor = openPlainFile(path.c_str(), O_RDONLY);
    // Taken before the log call, which may change errno.
    const int reason = errno;
    err_printf("try fmOpen(%s)(ret:0x%08x)\n", path.c_str(), descriptor);
    if (descriptor >= 0) continue;
    if (reason != ENOENT) err_printf("Cannot open %s: %s\n", path.c_str(), openFailure(reason));
    return false;
  }
  return true;
}

// Asks for the longest header but accepts a short one, as the two name formats need no more. A
// read error is -1 and fails the same size test.
bool CFileMgrMlt::CFsDat::readTable(const char* name) {
  data_index::Header header{};
  const std::int64_t got = readAt(descriptors[0], &header, sizeof header, 0);
  if (got < static_cast<std::int64_t>(data_index::kShortHeaderSize)) return false;
  if (header.count > kMaxEntries) return false;

  const std::string_view magic(header.magic, sizeof header.magic);
  if (magic == data_index::kPlatformMagic) {
    logBanner(name, "PlatformMode");
    kind_ = Kind::kPlatform;
    return readNamedEntries<data_index::PlatformEntry>(header.count);
  }
  if (magic == data_index::kFullMagic) {
    err_printf("Initialize Fs(%s) Full Mode!!\n", name);
    kind_ = Kind::kFull;
    // The positions of the table and the names come from the header here, so it must have been
    // read whole.
    return got == sizeof header && readHashedEntries(header);
  }
  if (magic == data_index::kHandheldMagic) {
    logBanner(name, "PspMode");
    kind_ = Kind::kHandheld;
    return readNamedEntries<data_index::HandheldEntry>(header.count);
  }
  return false;
}

// A file cut short keeps a whole table whose later entries point past its end.
bool CFileMgrMlt::CFsDat::entriesLieWithin() const {
  struct stat status {};
  if (::fstat(descriptors[0], &status) != 0) return false;
  const auto size = static_cast<std::uint64_t>(status.st_size);
  // Subtracting avoids a sum that could wrap, and the first test keeps the subtraction from going
  // below zero. With a size of 1000, an entry at 900 with 200 stored bytes fails, since only 100
  // remain.
  return std::ranges::all_of(entries, [&](const Listing& entry) {
    return entry.offset <= size && entry.storedSize <= size - entry.offset;
  });
}

// Succeeds only when every byte arrived. A count of 0 succeeds with an empty array.
template <typename T>
bool CFileMgrMlt::CFsDat::readArray(std::vector<T>& array, std::uint32_t count,
                                    std::uint64_t offset) const {
  // A damaged count must not decide how much is allocated.
  const auto size = static_cast<std::int64_t>(count * sizeof(T));
  struct stat status {};
  if (::fstat(descriptors[0], &status) != 0 || size > status.st_size) return false;
  array.resize(count);
  const std::int64_t got = readAt(descriptors[0], array.data(), size, offset);
  err_printf("fmPread=0x%08x\n", static_cast<unsigned>(got));
  return got == size;
}

// The table follows the short header directly. The hash stays 0 because these formats are ordered
// and searched by name.
template <typename Entry>
bool CFileMgrMlt::CFsDat::readNamedEntries(std::uint32_t count) {
  std::vector<Entry> table;
  if (!readArray(table, count, data_index::kShortHeaderSize)) return false;
  for (const Entry& entry : table) {
    entries.push_back({std::string(fieldText(entry.name)), 0, entry.expandedSize, entry.storedSize,
                       entry.offset});
  }
  return true;
}

bool CFileMgrMlt::CFsDat::readHashedEntries(const data_index::Header& header) {
  std::vector<data_index::FullEntry> table;
  std::vector<char> names;
  if (!readArray(table, header.count, header.tableOffset)) return false;
  if (!readArray(names, header.namesSize, header.namesOffset)) return false;
  // Ends a last name that runs up to the end of the block, so that building a string from it stops
  // there.
  names.push_back('\0');
  for (const data_index::FullEntry& entry : table) {
    // With a block of 10 bytes, offset 9 is the last one accepted; 10 would already point at the
    // added terminator.
    if (entry.nameOffset >= header.namesSize) return false;
    entries.push_back(
        {&names[entry.nameOffset], entry.hash, entry.expandedSize, entry.storedSize, entry.offset});
  }
  return true;
}

// The partition point is the first entry not before the key, so it is either the match or the
// place where the name would stand. Of duplicates the first is returned.
int CFileMgrMlt::CFsDat::find(const char* name) const {
  if (kind_ == Kind::kFull) return findByHash(name);

  using ShortKey = FileKey<data_index::kNameSize>;
  const ShortKey key(name);
  const auto found =
      std::partition_point(entries.begin(), entries.end(),
                           [&](const Listing& entry) { return compare(entry, key.text) < 0; });
  if (found == entries.end() || compare(*found, key.text) != 0) return -1;
  return static_cast<int>(found - entries.begin());
}

// Walks the whole run of equal hashes and compares names, so a collision is not taken for a match.
// The walk does not stop at a hit: if positions 4 and 6 both match, the result is 6.
int CFileMgrMlt::CFsDat::findByHash(std::string_view name) const {
  const std::uint64_t hash = data_index::nameHash(name);
  int found = -1;
  for (auto entry = std::ranges::lower_bound(entries, hash, {}, &Listing::hash);
       entry != entries.end() && entry->hash == hash; ++entry) {
    if (entry->name == name) found = static_cast<int>(entry - entries.begin());
  }
  return found;
}

bool CFileMgrMlt::addFsDat(const char* name) {
  const std::string path = pathOf(name);
  err_printf("#####addFsDat####(%s)\n", path.c_str());
  auto index = std::make_unique<CFsDat>();
  if (!index->load(path, name)) return false;
  // Added only once loaded. The place in `indices_` becomes part of every image index handed out,
  // so the order must not change afterwards.
  indices_.push_back(std::move(index));
  indexNames_.emplace_back(name);
  return indices_.back()->descriptors[0] != 0;
}

bool CFileMgrMlt::hasIndex(const char* name) const {
  return std::ranges::find(indexNames_, name) != indexNames_.end();
}

int CFileMgrMlt::getImageTableIndex(const char* name, EDeviceType dev) const {
  if (dev != dataDevice_) return -1;
  return findListed(localName(name, dev).c_str());
}

// The index added first wins when several list a name. Entry 5 of table 2 becomes (2 << 24) + 5 =
// 33554437.
int CFileMgrMlt::findListed(const char* name) const {
  const FileKey<512> key(name);
  for (std::size_t table = 0; table < indices_.size(); ++table) {
    const int entry = indices_[table]->find(key.text);
    if (entry >= 0) return static_cast<int>(table << kTableShift) + entry;
  }
  return -1;
}

// Reverses findListed(): 33554437 gives table 2 and entry 5. Null for a negative index, which a
// handle without a listing has, and for positions out of range. The pointer survives later
// additions, since each index is a separate heap object.
const CFileMgrMlt::Listing* CFileMgrMlt::listingOf(int imageIndex) const {
  if (imageIndex < 0) return nullptr;
  const std::size_t table = imageIndex >> kTableShift;
  const std::size_t entry = imageIndex % kMaxEntries;
  if (table >= indices_.size() || entry >= indices_[table]->entries.size()) return nullptr;
  return &indices_[table]->entries[entry];
}

// A handle without a listing answers with its own descriptor, whatever the channel. For a listed
// one, a negative channel turns into a huge unsigned value and so yields -1 like one that is too
// high.
int CFileMgrMlt::getUid(const FileRef& file, int channel) const {
  if (!file) return -1;
  if (!listingOf(file->imageIndex_)) return file->fd_;
  const auto& descriptors = indices_[file->imageIndex_ >> kTableShift]->descriptors;
  return static_cast<std::size_t>(channel) < descriptors.size() ? descriptors[channel] : -1;
}
