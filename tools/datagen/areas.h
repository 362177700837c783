// The content areas of the campaign. Each has a folder here and one in data/.
#pragma once

#include <span>

#include "datagen/core/plan.h"

namespace datagen {

/// In the order in which they are planned.
std::span<const Area> allAreas();

}  // namespace datagen
