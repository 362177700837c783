#include "datagen/core/writers/containers.h"

#include <algorithm>
#include <cctype>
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
    if (file.name.empty() || file.name.size() >= fieldSize) {
      fail(format("the name '%s' must have 1 to %zu characters", file.name.c_str(), fieldSize - 1));
    }
    names.push_back(upperCase(file.name));
  }
  std::sort(names.begin(), names.end());
  for (std::size_t i = 1; i < names.size(); ++i) {
    if (names[i] == names[i - 1]) fail("two members are named " + names[i]);
    if (match == Match::kBeginning && names[i].starts_with(names[i - 1])) {
      fail("the name " + names[i - 1] + " is the beginning of " + names[i]);
    }
  }
}

void sortInUpperCase(std::vector<NamedFile>& files) {
  for (NamedFile& file : files) file.name = upperCase(file.name);
  std::ranges::sort(files, {}, &NamedFile::name);
}

/// The shape that all four share: a header, an Entry for each file, then the files.
/// `locate(entry, offset, size)` fills in all of an entry but its name.
template <typename Entry, typename Locate>
Rope writeMembers(ByteSpan header, const std::vector<NamedFile>& files, Match match,
                  Locate locate) {
  checkNames(files, sizeof(Entry::name), match);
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

Rope writeDataIndex(std::vector<NamedFile> files) {
  sortInUpperCase(files);
  data_index::Header header{.count = static_cast<std::uint32_t>(files.size())};
  data_index::kPlatformMagic.copy(header.magic, sizeof(header.magic));
  return writeMembers<data_index::PlatformEntry>(
      bytesAt(&header, data_index::kShortHeaderSize), files, Match::kWholeName,
      [](auto& entry, std::size_t offset, std::size_t size) {
        entry.offset = offset;
        entry.storedSize = size;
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

Bytes writeBootBlock(const std::vector<NamedFile>& files) {
  const BootDataHeader header{.count = static_cast<std::int32_t>(files.size())};
  const std::size_t dataStart = sizeof(header) + files.size() * sizeof(BootDataEntry);
  return writeMembers<BootDataEntry>(bytesAt(&header, sizeof(header)), files, Match::kBeginning,
                                     [&](auto& entry, std::size_t offset, std::size_t size) {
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
