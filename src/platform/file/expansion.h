// Housekeeping of the argument blocks of compressed reads. Private to this folder.
#pragma once

#include "platform/file/file.h"
#include "records/formats/containers/data_index.h"

/// Zeros when the stored image is too short to have one.
data_index::ChunkedHeader chunkedHeaderOf(const GZ_EXPAND_CB_PARAM& param);

/// Hands the block and its stored image to the deferred frees.
void discardExpansion(GZ_EXPAND_CB_PARAM* param);

/// An address as the log shows it.
inline unsigned long long loggedAddress(const void* pointer) {
  return reinterpret_cast<std::uintptr_t>(pointer);
}
