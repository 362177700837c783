// The compression of .lzs files.
#pragma once

#include "datagen/core/byte_writer.h"

namespace datagen {

/// Four bytes that readers skip, then an LZSS stream.
Bytes writeLzsFile(ByteSpan bytes);

}  // namespace datagen
