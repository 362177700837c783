#include "datagen/core/build/digest.h"

#include <glib.h>

#include <cstdint>
#include <memory>

namespace datagen {

std::string digest(std::initializer_list<std::string_view> parts) {
  // The cache guards against accidents, not attackers, so the quickest sum will do.
  const std::unique_ptr<GChecksum, void (*)(GChecksum*)> sum(g_checksum_new(G_CHECKSUM_MD5),
                                                             g_checksum_free);
  for (const std::string_view part : parts) {
    const std::uint64_t size = part.size();
    g_checksum_update(sum.get(), reinterpret_cast<const guchar*>(&size), sizeof(size));
    g_checksum_update(sum.get(), reinterpret_cast<const guchar*>(part.data()), size);
  }
  return g_checksum_get_string(sum.get());
}

}  // namespace datagen
