// The objects of a generated floor.
#pragma once

void SetDimensionMap();
