#include "datagen/core/build/output.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <future>
#include <map>

#include "datagen/core/build/files.h"
#include "datagen/core/writers/lzss.h"
#include "records/formats/containers/content_pack.h"
#include "records/formats/containers/data_index.h"

namespace datagen {
namespace {

constexpr const char* kDataIndex = "DATA.DAT";

/// Lines: the stamp, how the files stood on disk, then each file's name.
constexpr const char* kReceipt = "/.datagen";
constexpr int kReceiptHead = 2;

/// Packs whose members are read one by one at their offsets, so that a Japanese twin can keep
/// its unchanged members where the English pack has them instead of holding copies.
constexpr Destination kPacksReadByMember[] = {to::kTxpPack, to::kTxpPackPc};

Rope writeContainer(Container container, const std::string& name, std::vector<NamedFile> files) {
  try {
    switch (container) {
      case Container::kPack: return writePack(files);
      case Container::kArchive: return writeArchive(std::move(files));
      case Container::kBootData: return writeLzsFile(writeBootBlock(files));
      case Container::kAnimationBank: return writeAnimationBank(files);
      default: return writeDataIndex(std::move(files));
    }
  } catch (const std::runtime_error& error) {
    fail(Where{name}, error.what());
  }
}

bool isJapanese(const Member& member) {
  return member.name.starts_with(data_index::kJapanesePrefix);
}

/// Replaces the animation files among the members by the banks that hold them. A bank with
/// Japanese animations gets a Japanese twin, with each in the place of its English namesake.
void gatherAnimationBanks(std::vector<Member>& members) {
  const auto isAnimation = [](const Member& m) { return m.container == Container::kAnimationBank; };
  std::map<std::string, std::vector<NamedFile>> banks;
  std::map<std::string, std::vector<NamedFile>> japanese;
  for (Member& member : members) {
    if (!isAnimation(member)) continue;
    if (isJapanese(member)) {
      japanese[member.containerFile].push_back(
          {member.name.substr(data_index::kJapanesePrefix.size()), std::move(member.bytes)});
    } else {
      banks[member.containerFile].push_back({member.name, std::move(member.bytes)});
    }
  }
  std::erase_if(members, isAnimation);
  for (auto& [name, files] : banks) {
    const Destination& block = name == to::kInterfaceBank.file ? to::kStart : to::kStartVm;
    if (const auto found = japanese.find(name); found != japanese.end()) {
      std::vector<NamedFile> twin = files;
      for (NamedFile& replacement : found->second) {
        const auto namesake = std::ranges::find(twin, replacement.name, &NamedFile::name);
        if (namesake == twin.end()) fail(Where{name}, replacement.name + " is only in Japanese");
        namesake->bytes = std::move(replacement.bytes);
      }
      members.push_back({block.container, block.file,
                         std::string(data_index::kJapanesePrefix) + name,
                         writeContainer(Container::kAnimationBank, name, std::move(twin))});
    }
    members.push_back({block.container, block.file, name,
                       writeContainer(Container::kAnimationBank, name, std::move(files))});
  }
}

/// Adds to `twins` a copy of the members of the container at `place`, each replacement in the place
/// of its namesake and those without one at the end, under the container's name with `prefix`.
void addTwin(std::vector<Member>& twins, const std::vector<Member>& members,
             const std::pair<Container, std::string>& place, std::vector<Member> replacements,
             const std::string& prefix) {
  const std::size_t first = twins.size();
  for (const Member& member : members) {
    if (member.container == place.first && member.containerFile == place.second) {
      twins.push_back(member);
    }
  }
  for (Member& replacement : replacements) {
    const auto namesake = std::find_if(twins.begin() + first, twins.end(),
                                       [&](auto& m) { return m.name == replacement.name; });
    if (namesake != twins.end()) {
      namesake->bytes = std::move(replacement.bytes);
    } else {
      twins.push_back(std::move(replacement));
    }
  }
  for (auto twin = twins.begin() + first; twin != twins.end(); ++twin) {
    twin->containerFile = prefix + twin->containerFile;
  }
}

/// A container with a Japanese member gets a twin under the Japanese prefix: the English members
/// in their order, each Japanese one in the place of its English namesake. A Japanese entry of
/// DATA.DAT, and a loose one, keep the prefix in their names.
void addJapaneseTwins(std::vector<Member>& members) {
  std::map<std::pair<Container, std::string>, std::vector<Member>> japanese;
  std::vector<Member> others;
  for (Member& member : members) {
    const bool whole =
        member.container == Container::kLoose || member.container == Container::kDataIndex;
    if (!isJapanese(member) || whole) {
      others.push_back(std::move(member));
      continue;
    }
    member.name.erase(0, data_index::kJapanesePrefix.size());
    japanese[{member.container, member.containerFile}].push_back(std::move(member));
  }
  members = std::move(others);
  std::vector<Member> twins;
  for (auto& [place, replacements] : japanese) {
    addTwin(twins, members, place, std::move(replacements),
            std::string(data_index::kJapanesePrefix));
  }
  std::ranges::move(twins, std::back_inserter(members));
}

std::string_view withoutJapanesePrefix(std::string_view name) {
  if (name.starts_with(data_index::kJapanesePrefix))
    name.remove_prefix(data_index::kJapanesePrefix.size());
  return name;
}

/// The pack prefix of a member of the boot data ("pack01/"), after the Japanese one if it has it.
std::string packPrefixOf(const Member& member) {
  if (member.container != Container::kBootData || member.containerFile != to::kStart.file)
    return {};
  const std::string_view name = withoutJapanesePrefix(member.name);
  if (!name.starts_with(content_pack::kMemberPrefixStart) ||
      name.size() <= content_pack::kMemberPrefixSize ||
      name[content_pack::kMemberPrefixSize - 1] != '/')
    return {};
  return std::string(name.substr(0, content_pack::kMemberPrefixSize));
}

/// Each content pack gets a copy of the boot data, "pack01/start.lzs": the base members in their
/// order, each of the pack's own in the place of its namesake, and those that are new at the end.
void addPackTwins(std::vector<Member>& members) {
  std::map<std::string, std::vector<Member>> packs;
  std::vector<Member> others;
  for (Member& member : members) {
    const std::string prefix = packPrefixOf(member);
    if (prefix.empty()) {
      others.push_back(std::move(member));
      continue;
    }
    member.name.erase(isJapanese(member) ? data_index::kJapanesePrefix.size() : 0, prefix.size());
    packs[prefix].push_back(std::move(member));
  }
  members = std::move(others);
  std::vector<Member> twins;
  for (auto& [prefix, replacements] : packs) {
    addTwin(twins, members, {Container::kBootData, to::kStart.file}, std::move(replacements),
            prefix);
  }
  std::ranges::move(twins, std::back_inserter(members));
}

/// The file of a content pack, beside DATA.DAT, for the prefix of its copy of the boot data.
std::string packFileOf(const std::string& prefix) {
  int number = 0;
  std::sscanf(prefix.c_str(), content_pack::kMemberPrefixFormat, &number);
  return format(content_pack::kPathFormat, content_pack::kFolderWord, number).substr(1);
}

bool isPackBootData(std::string_view name) {
  name = withoutJapanesePrefix(name);
  return name.starts_with(content_pack::kMemberPrefixStart) &&
         name.substr(content_pack::kMemberPrefixSize) == to::kStart.file;
}

/// Takes each pack's copy of the boot data, and its Japanese twin, out of DATA.DAT's entries into
/// a pack file of its own, beside the cut-in pack that the game also reads from it. The Japanese
/// members keep their prefix inside the pack.
void gatherContentPacks(std::vector<NamedFile>& entries, std::vector<NamedFile>& loose) {
  const auto add = [&](std::vector<NamedFile>& files, const std::string& name) {
    const auto found = std::ranges::find(entries, name, &NamedFile::name);
    if (found != entries.end()) files.push_back(*found);
  };
  const std::string japanese(data_index::kJapanesePrefix);
  std::map<std::string, std::vector<NamedFile>> packs;
  for (const NamedFile& entry : entries) {
    if (!isPackBootData(entry.name) || entry.name.starts_with(japanese)) continue;
    const std::string prefix = entry.name.substr(0, content_pack::kMemberPrefixSize);
    std::vector<NamedFile>& files = packs[packFileOf(prefix)];
    files.push_back({to::kStart.file, entry.bytes});
    const auto twin = std::ranges::find(entries, japanese + entry.name, &NamedFile::name);
    if (twin != entries.end()) files.push_back({japanese + to::kStart.file, twin->bytes});
    add(files, to::kCutinPack.file);
    add(files, japanese + to::kCutinPack.file);
  }
  std::erase_if(entries, [](const NamedFile& entry) { return isPackBootData(entry.name); });
  for (auto& [name, files] : packs) loose.push_back({name, writePack(files)});
}

struct Receipt {
  std::string stamp;
  std::string state;
  std::vector<std::string> names;
};

Receipt readReceipt(const std::string& folder) {
  const std::string text = readFile(folder + kReceipt).value_or("");
  const std::vector<std::string_view> lines = linesOf(text);
  if (lines.size() < kReceiptHead) return {};
  return {
      std::string(lines[0]), std::string(lines[1]), {lines.begin() + kReceiptHead, lines.end()}};
}

std::string stateOnDisk(const std::string& folder, const std::vector<std::string>& names) {
  std::string state;
  for (const std::string& name : names) {
    struct stat status {};
    stat((folder + "/" + name).c_str(), &status);
    state += format("%ld@%ld.%ld ", status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
  }
  return state;
}

}  // namespace

std::vector<NamedFile> assembleFiles(std::vector<Member> members) {
  std::stable_sort(members.begin(), members.end(),
                   [](auto& a, auto& b) { return a.name < b.name; });
  gatherAnimationBanks(members);
  addPackTwins(members);
  addJapaneseTwins(members);
  std::map<std::pair<Container, std::string>, std::vector<NamedFile>> containers;
  std::vector<NamedFile> loose;
  std::vector<NamedFile> entries;
  for (Member& member : members) {
    auto& files = member.container == Container::kLoose ? loose
                  : member.container == Container::kDataIndex
                      ? entries
                      : containers[{member.container, member.containerFile}];
    files.push_back({member.name, std::move(member.bytes)});
  }
  std::vector<SharedEntry> shared;
  std::map<std::string, std::future<Rope>> written;
  for (const Destination& pack : kPacksReadByMember) {
    const auto english = containers.find({pack.container, pack.file});
    const std::string twinName = std::string(data_index::kJapanesePrefix) + pack.file;
    const auto twin = containers.find({pack.container, twinName});
    if (english == containers.end() || twin == containers.end()) continue;
    std::size_t start = 0;
    Rope bytes = writePackOver(twin->second, english->second, start);
    shared.push_back({pack.file, twinName, start, bytes.size() - start});
    written[twinName] = std::async(std::launch::deferred, [bytes] { return bytes; });
    containers.erase(english);
    containers.erase(twin);
  }
  // Side by side, since the boot data is compressed here.
  for (auto& [place, files] : containers) {
    const auto& [container, name] = place;
    written[name] =
        std::async(std::launch::async, writeContainer, container, name, std::move(files));
  }
  for (auto& [name, bytes] : written) entries.push_back({name, bytes.get()});
  gatherContentPacks(entries, loose);
  try {
    loose.push_back({kDataIndex, writeDataIndex(std::move(entries), std::move(shared))});
  } catch (const std::runtime_error& error) {
    fail(Where{kDataIndex}, error.what());
  }
  return loose;
}

bool isUpToDate(const std::string& folder, const std::string& stamp) {
  const Receipt receipt = readReceipt(folder);
  return receipt.stamp == stamp && receipt.state == stateOnDisk(folder, receipt.names);
}

void installFiles(const std::string& folder, const std::vector<NamedFile>& files,
                  const std::string& stamp) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) {
    const std::string path = folder + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (!fileHolds(path, bytes)) writeFileAtomically(path, bytes);
    names.push_back(name);
  }
  for (const std::string& name : readReceipt(folder).names) {
    if (std::count(names.begin(), names.end(), name) == 0)
      std::remove((folder + "/" + name).c_str());
  }

  std::string receipt = stamp + '\n' + stateOnDisk(folder, names) + '\n';
  for (const std::string& name : names) receipt += name + '\n';
  writeFileAtomically(folder + kReceipt, bytesOf(receipt));
}

}  // namespace datagen
