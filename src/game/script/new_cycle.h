// What an ending makes of the campaign.
#pragma once

#include <cstdint>

/// 1 when the new cycle offers the second scenario.
inline std::uint8_t bNewScenario;

/// Starts the story again with the party and the lasting records kept. `scenario` is 0 after the
/// main story.
void GameClear(int scenario);

/// Sends the story's characters to the reserve and brings back the leads of a scenario, those of
/// the main one with or without their three first followers.
void recastForMainStory(bool withFollowers);
void recastForSecondScenario();
