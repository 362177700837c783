// From the jobs' members to the files of the game's folder.
#pragma once

#include "datagen/core/plan.h"
#include "datagen/core/writers/containers.h"

namespace datagen {

/// DATA.DAT with every container in it, and the loose files.
std::vector<NamedFile> assembleFiles(std::vector<Member> members);

/// Whether the folder still holds what a build with this stamp wrote.
bool isUpToDate(const std::string& folder, const std::string& stamp);

/// Writes the files that differ and removes those that only an earlier build made.
void installFiles(const std::string& folder, const std::vector<NamedFile>& files,
                  const std::string& stamp);

}  // namespace datagen
