// The data that the build made for the game, opened as the game opens it. Tests only read it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/file/file_manager.h"

namespace test {

/// Starts `files` over the built data beside the executable. False when its index cannot be read.
bool openBuiltData(std::optional<CFileMgrMlt>& files);

/// A whole file of the built data, read through the read queue, which must be started.
std::vector<std::uint8_t> readBuiltFile(const char* name);

}  // namespace test
