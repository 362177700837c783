// The slots to which model containers are bound. A container is read in place, so its bytes must
// stay where they are while it is bound. Main thread only.
#pragma once

#include <cstddef>

#include "records/byte_reader.h"

inline constexpr int kModelSlotCount = 32;
inline constexpr int kEffectModelSlot = 0;
inline constexpr int kFirstMapModelSlot = 16;

/// Binds a freshly loaded container in place of the slot's last one, whose works then draw nothing.
/// A damaged one is logged by `name`, leaves the slot empty and gives false.
bool Vel3dSetFileAddr(void* data, std::size_t size, int slot, const char* name);

/// Empties the slots whose containers lie in `bytes`, before those are freed.
void Vel3dUnbindFiles(ByteSpan bytes);
void Vel3dUnbindAllFiles();
