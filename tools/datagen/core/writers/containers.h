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

Rope writeDataIndex(std::vector<NamedFile> files);
Rope writeArchive(std::vector<NamedFile> files);

/// Members keep their order.
Rope writePack(const std::vector<NamedFile>& files);

/// The block inside start.lzs or start_vm.lzs, before it is compressed. Members keep their order.
Bytes writeBootBlock(const std::vector<NamedFile>& files);

/// A Va1 bank of finished animation files. Their names serve only to refuse duplicates.
Bytes writeAnimationBank(const std::vector<NamedFile>& files);

}  // namespace datagen
