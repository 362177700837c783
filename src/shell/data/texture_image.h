// Textures made from the members of an archive that is closed afterwards. Main thread only.
#pragma once

#include <memory>

#include "platform/file/archive.h"

class clsTxp;

/// Opens an archive of the game's data and waits for it. Null, with a log line, when it is missing.
intrusive_ptr<CFileArc> readArchive(const char* path);

/// A texture that owns a copy of the member. Null for a null archive and, with a log line, for a
/// member that is missing or damaged.
std::shared_ptr<clsTxp> loadArchivedTexture(const CFileArc* archive, const char* member);
