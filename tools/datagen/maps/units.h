// The units that stand on a map when its battle begins.
#pragma once

#include "datagen/maps/layout.h"

namespace datagen::mapping {

/// Each faces the base.
std::vector<CHAR_BUF> unitRecords(const Layout& layout);

}  // namespace datagen::mapping
