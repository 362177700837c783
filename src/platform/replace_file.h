// Writing a file so that a crash or a full disk cannot damage what it held before.
#pragma once

#include <string>

#include "records/byte_reader.h"

/// Writes a temporary file beside `path`, whose name starts with a dot, syncs it and renames it
/// over `path`. On failure it logs why and leaves the old file whole.
bool replaceFile(const std::string& path, ByteSpan bytes);
