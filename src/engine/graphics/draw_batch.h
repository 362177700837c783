// Drawing neighbours in the draw list with one call. A map is thousands of small faces, and a
// software driver spends more on a call than on such a face.
#pragma once

#include <span>

#include "engine/graphics/draw_list.h"

using DrawBatch = std::span<const CGraZObjMgr::CGraZObj>;

/// The leading objects that differ only in their triangles; at least the first one.
DrawBatch leadingBatch(DrawBatch objects);

/// Sends a batch's vertices, in their order, with the states in force.
void drawBatchVertices(DrawBatch batch);
