// What the sound engine needs of the game above it. Defined in app/host/sound_host.cpp.
#pragma once

#include "platform/file/archive.h"

namespace host {

/// 0 effects, 1 English voices, 2 Japanese voices. Null while the archive is not loaded.
intrusive_ptr<CFileArc> residentSoundArchive(int archive);

/// 0 music, 1 English messages, 2 Japanese messages. Null while the archive is not loaded.
intrusive_ptr<CFileArcSound> streamedSoundArchive(int archive);

}  // namespace host
