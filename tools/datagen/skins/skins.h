// The interface of both skins, from data/skins/: sprite sheets with their table, and the
// full-screen pictures.
#pragma once

#include <string_view>

#include "datagen/core/plan.h"

namespace datagen {

void planSkins(Plan& plan);

/// The values of a page of the credits that are words, each with its _ja beside it; the rest are
/// colours. A page whose own drawing holds words gives draw_ja too.
inline constexpr std::string_view kCreditWords[] = {"heading", "first", "second", "third"};

}  // namespace datagen
