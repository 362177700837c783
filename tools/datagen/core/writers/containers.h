// The files that hold other files. The build calls these for every Destination; an area needs them
// only for a container inside a member. Each refuses names that the game could not tell apart.
#pragma once

#include <string>

#include "datagen/core/rope.h"

namespace datagen {

struct NamedFile {
  std::string name;
  Rope bytes;
};

/// An entry of the data index that is a stretch of another entry's bytes.
struct SharedEntry {
  std::string name;
  std::string within;
  std::size_t start = 0;
  std::size_t size = 0;
};

Rope writeDataIndex(std::vector<NamedFile> files, std::vector<SharedEntry> shared = {});
Rope writeArchive(std::vector<NamedFile> files);

/// Members keep their order.
Rope writePack(const std::vector<NamedFile>& files);

/// A pack that differs from `base` in a few members, for a reader that finds each member by its
/// offset: its own members, then all of `base` as writePack lays it out, where its members that
/// `base` holds unchanged lie. `baseStart` becomes the offset of `base` within it.
Rope writePackOver(const std::vector<NamedFile>& files, const std::vector<NamedFile>& base,
                   std::size_t& baseStart);

/// The block inside start.lzs or start_vm.lzs, before it is compressed. Members keep their order.
Bytes writeBootBlock(const std::vector<NamedFile>& files);

/// A Va1 bank of finished animation files. Their names serve only to refuse duplicates.
Bytes writeAnimationBank(const std::vector<NamedFile>& files);

}  // namespace datagen
