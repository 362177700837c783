// What an ending makes of the campaign.
#pragma once

#include <cstdint>

/// 1 when the new cycle offers the second scenario.
inline std::uint8_t bNewScenario;

/// Starts the story again with the party and the lasting records kept. `scenario` is 0 after the
/// main story.
void GameClear(int scenario);
