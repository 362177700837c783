// Fingerprints of content, for the cache.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace datagen {

/// 32 hex digits. Where one part ends and the next begins counts too.
std::string digest(std::initializer_list<std::string_view> parts);

}  // namespace datagen
