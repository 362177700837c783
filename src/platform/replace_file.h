// Writing a file so that a crash or a full disk cannot damage what it held before.
#pragma once

#include <string>

#include "records/byte_reader.h"

/// Writes a temporary file beside `path`, whose name starts with a dot and holds the process id,
/// syncs it and renames it over `path`. On failure it logs why and leaves the old file whole.
/// Temporary files of `path` that killed processes left behind are removed first.
bool replaceFile(const std::string& path, ByteSpan bytes);

/// Writes `path` as replaceFile does, but only where nothing bears its name yet, not even a folder,
/// so that two writers cannot both think a name was free. False with errno EEXIST when it is taken;
/// other failures are logged as replaceFile logs them.
bool createFile(const std::string& path, ByteSpan bytes);
