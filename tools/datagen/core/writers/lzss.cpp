#include "datagen/core/writers/lzss.h"

#include "records/formats/containers/lzss.h"

namespace datagen {

// Out of line, so that the encoder is optimised however its caller is compiled.
Bytes writeLzsFile(ByteSpan bytes) { return lzss::encodeFile(bytes); }

}  // namespace datagen
