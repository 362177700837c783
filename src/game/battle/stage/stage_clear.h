// The end of a stage that has been won.
#pragma once

/// Starts the victory.
void AreaClear();
