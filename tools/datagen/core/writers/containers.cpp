/*
 * Lays out a header, a directory of fixed-size entries and then the members, each starting on a
 * 16-byte boundary; only the animation bank is a plain row of files. writeMembers does this for
 * the others: it checks the names, then walks the files once and hands each offset and size to a
 * callback that fills the entry. writeDataIndex and writePackOver need offsets before the entries
 * are written, so they repeat its arithmetic, and a change to the layout must be made in all
 * three.
 */
#include "datagen/core/writers/containers.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "datagen/core/error.h"
#include "records/formats/animation_bank.h"
#include "records/formats/containers/archive.h"
#include "records/formats/containers/boot_data.h"
#include "records/formats/containers/data_index.h"
#include "records/formats/containers/pack.h"

namespace datagen {
namespace {

/// The game uses many members where they lie.
constexpr std::size_t kAlignment = 16;

/// How the game's lookup compares a name with an entry.
enum class Match { kWholeName, kBeginning };

std::string upperCase(std::string name) {
  for (char& letter : name) letter = std::toupper(static_cast<unsigned char>(letter));
  return name;
}

void checkNames(const std::vector<NamedFile>& files, std::size_t fieldSize, Match match) {
  if (files.empty()) fail("a container needs at least one member");
  std::vector<std::string> names;
  for (const NamedFile& file : files) {
    // The name must leave room for a closing zero, since the field is read back as a C string in
    // writeDataIndex: a field of 16 bytes takes up to 15 characters.
    if (file.name.empty() || file.name.size() >= fieldSize) {
      fail(format("the name '%s' must have 1 to %zu characters", file.name.c_str(), fieldSize - 1));
    }
    names.push_back(upperCase(file.name));
  }
  std::sort(names.begin(), names.end());
  for (std::size_t i = 1; i < names.size(); ++i) {
    if (names[i] == names[i - 1]) fail("two members are named " + names[i]);
    // Comparing neighbours is enough, because whatever sorts between a name and a longer one that
    // begins with it begins with it too: among AB, ABC and ABD, the pair AB and ABC already fails.
    if (match == Match::kBeginning && names[i].starts_with(names[i - 1])) {
      fail("the name " + names[i - 1] + " is the beginning of " + names[i]);
    }
  }
}

void sortInUpperCase(std::vector<NamedFile>& files) {
  // Upper case comes before sorting because it changes the order: '_' sorts before 'b' but after
  // 'B', so a_ precedes ab, while AB precedes A_.
  for (NamedFile& file : files) file.name = upperCase(file.name);
  std::ranges::sort(files, {}, &NamedFile::name);
}

/// The shape that all four share: a header, an Entry for each file, then the files.
/// `locate(entry, offset, size)` fills in all of an entry but its name.
template <typename Entry, typename Locate>
Rope writeMembers(ByteSpan header, const std::vector<NamedFile>& files, Match match,
                  Locate locate) {
  checkNames(files, sizeof(Entry::name), match);
  // Offsets count from the start of the container, so the padded size of the directory is worked
  // out up front. With 40 bytes of header and entries, the first member lies at 48. As that is a
  // multiple of 16, aligning the body by itself also aligns it within the whole.
  const std::size_t bodyStart = alignUp(header.size() + files.size() * sizeof(Entry), kAlignment);
  ByteWriter directory;
  directory.putBytes(header);
  Rope body;
  for (const NamedFile& file : files) {
    Entry entry{};
    file.name.copy(entry.name, sizeof(entry.name));
    locate(entry, bodyStart + body.size(), file.bytes.size());
    directory.put(entry);
    body.append(file.bytes);
    body.alignTo(kAlignment);
  }
  directory.alignTo(kAlignment);
  Rope container = directory.take();
  container.append(body);
  return container;
}

constexpr auto kSetOffsetAndSize = [](auto& entry, std::size_t offset, std::size_t size) {
  entry.offset = offset;
  entry.size = size;
};

}  // namespace

Rope writeDataIndex(std::vector<NamedFile> files, std::vector<SharedEntry> shared) {
  // A shared entry is listed with no bytes of its own, and points into its host instead.
  for (SharedEntry& entry : shared) {
    entry.name = upperCase(entry.name);
    entry.within = upperCase(entry.within);
    files.push_back({entry.name, Rope()});
  }
  sortInUpperCase(files);
  // Where writeMembers puts each entry's bytes.
  std::map<std::string, std::size_t> offsets;
  // Shared entries must be in `files` by now: they have no bytes, but each one lengthens the
  // directory and so can move every member.
  std::size_t offset = alignUp(
      data_index::kShortHeaderSize + files.size() * sizeof(data_index::PlatformEntry), kAlignment);
  for (const NamedFile& file : files) {
    offsets[file.name] = offset;
    offset = alignUp(offset + file.bytes.size(), kAlignment);
  }
  std::map<std::string, std::pair<std::size_t, std::size_t>> stretches;
  for (const SharedEntry& entry : shared) {
    const auto host = offsets.find(entry.within);
    if (host == offsets.end() || !std::ranges::count(files, entry.within, &NamedFile::name)) {
      fail(entry.name + " lies within " + entry.within + ", which is not made");
    }
    // A host at 4096 and a start of 256 give a stretch at 4352, counted from the start of the
    // container like any other offset.
    stretches[entry.name] = {host->second + entry.start, entry.size};
  }

  data_index::Header header{.count = static_cast<std::uint32_t>(files.size())};
  data_index::kPlatformMagic.copy(header.magic, sizeof(header.magic));
  return writeMembers<data_index::PlatformEntry>(
      bytesAt(&header, data_index::kShortHeaderSize), files, Match::kWholeName,
      [&](auto& entry, std::size_t offset, std::size_t size) {
        // The name ends in a zero here, because the entry began zeroed and checkNames keeps names
        // shorter than the field.
        const auto stretch = stretches.find(entry.name);
        entry.offset = stretch == stretches.end() ? offset : stretch->second.first;
        entry.storedSize = stretch == stretches.end() ? size : stretch->second.second;
      });
}

Rope writeArchive(std::vector<NamedFile> files) {
  sortInUpperCase(files);
  archive::Header header{.count = static_cast<std::uint32_t>(files.size())};
  archive::kFlatMagic.copy(header.magic, sizeof(header.magic));
  return writeMembers<archive::Entry>(bytesAt(&header, sizeof(header)), files, Match::kWholeName,
                                      kSetOffsetAndSize);
}

Rope writePack(const std::vector<NamedFile>& files) {
  pack::Header header{.memberCount = static_cast<std::int32_t>(files.size())};
  pack::kMagic.copy(header.magic, sizeof(header.magic));
  return writeMembers<pack::Entry>(bytesAt(&header, sizeof(header)), files, Match::kBeginning,
                                   kSetOffsetAndSize);
}

Rope writePackOver(const std::vector<NamedFile>& files, const std::vector<NamedFile>& base,
                   std::size_t& baseStart) {
  checkNames(files, sizeof(pack::Entry::name), Match::kBeginning);
  // Where writePack puts each member of the base.
  std::map<std::string, std::pair<std::size_t, Bytes>> kept;
  std::size_t offset =
      alignUp(sizeof(pack::Header) + base.size() * sizeof(pack::Entry), kAlignment);
  for (const NamedFile& file : base) {
    kept[file.name] = {offset, file.bytes.joined()};
    offset = alignUp(offset + file.bytes.size(), kAlignment);
  }
  const auto keptOffset = [&](const NamedFile& file) -> std::optional<std::size_t> {
    const auto found = kept.find(file.name);
    // Both name and bytes must match; a changed member counts as the pack's own and is written
    // anew.
    if (found == kept.end() || found->second.second != file.bytes.joined()) return std::nullopt;
    return found->second.first;
  };

  pack::Header header{.memberCount = static_cast<std::int32_t>(files.size())};
  pack::kMagic.copy(header.magic, sizeof(header.magic));
  const std::size_t bodyStart =
      alignUp(sizeof(header) + files.size() * sizeof(pack::Entry), kAlignment);
  Rope body;
  std::vector<std::optional<std::size_t>> shared;
  for (const NamedFile& file : files) {
    shared.push_back(keptOffset(file));
    if (shared.back()) continue;
    body.append(file.bytes);
    body.alignTo(kAlignment);
  }
  // The base can be placed only once the size of the pack's own members is known, so the entries
  // wait for a second loop. If bodyStart is 48 and the only own member has 20 bytes, the body
  // fills 32 and the base starts at 80; a member at 64 in the base then gets the offset 144.
  baseStart = bodyStart + body.size();
  ByteWriter directory;
  directory.put(header);
  std::size_t own = bodyStart;
  for (std::size_t i = 0; i < files.size(); ++i) {
    pack::Entry entry{};
    files[i].name.copy(entry.name, sizeof(entry.name));
    const std::size_t size = files[i].bytes.size();
    kSetOffsetAndSize(entry, shared[i] ? baseStart + *shared[i] : own, size);
    // Repeats the padding of the first loop. Shared members put nothing in the body, so they must
    // not advance it.
    if (!shared[i]) own = alignUp(own + size, kAlignment);
    directory.put(entry);
  }
  directory.alignTo(kAlignment);
  Rope pack = directory.take();
  pack.append(body);
  pack.append(writePack(base));
  return pack;
}

Bytes writeBootBlock(const std::vector<NamedFile>& files) {
  const BootDataHeader header{.count = static_cast<std::int32_t>(files.size())};
  const std::size_t dataStart = sizeof(header) + files.size() * sizeof(BootDataEntry);
  return writeMembers<BootDataEntry>(bytesAt(&header, sizeof(header)), files, Match::kBeginning,
                                     [&](auto& entry, std::size_t offset, std::size_t size) {
                                       // An entry stores only where its member ends, padding
                                       // included, counted from the unpadded end of the directory.
                                       // If header and entries take 40 bytes, the first member
                                       // starts at 48; with 20 bytes it ends at 68, rounded up to
                                       // 80, so `end` is 40, and the next member starts there.
                                       entry.end = alignUp(offset + size, kAlignment) - dataStart;
                                     })
      .joined();
}

Bytes writeAnimationBank(const std::vector<NamedFile>& files) {
  ByteWriter bank;
  bank.put(va1::BankHeader{static_cast<std::int32_t>(files.size())});
  std::set<std::string> names;
  for (const NamedFile& file : files) {
    if (!names.insert(file.name).second) fail(file.name + " is made twice");
    for (const Rope::Strand& strand : file.bytes.strands()) bank.putBytes(strand.bytes);
  }
  return bank.take();
}

}  // namespace datagen
