// What the shell needs of the campaign above it: its flags and stored choices, the buttons that the
// scripts see, the camera that the mouse and the floating texts go by, the ground under a point,
// and the game's tables to bind. Defined in app/host/shell_host.cpp. Main thread only.
#pragma once

#include <cstdint>
#include <span>

struct CMtx44;
struct VEC3;

namespace host {

/// Whether a game flag is on, and turning one on or off.
bool isCampaignFlag(int number);
void setCampaignFlag(int number, bool on);

/// The voice language that the campaign keeps.
int campaignVoiceMode();
void setCampaignVoiceMode(int mode);

/// The campaign's key for each user button.
std::span<std::int32_t> campaignUserButtons();

/// Whether a script has stopped the player's keys.
bool scriptHoldsKeys();

/// The player's buttons as the scripts see them, copied each frame, and what a script presses for
/// the player in the next frame.
struct ScriptButtons {
  std::uint64_t& held;
  std::uint64_t& trigger;
  std::uint64_t& repeat;
  std::uint64_t& injected;
};
ScriptButtons scriptButtons();

/// The sound of a list's cursor moving.
void playCursorSound();

/// The camera's matrix from the world to the screen, its eye and its distance from its focus.
const CMtx44& worldToScreen();
VEC3 cameraEye();
float cameraDistance();

/// The height of the ground, or of the extra field where it covers the point.
float groundHeight(float x, float z);

/// The name of an item's row, or null when there is none.
const char* itemName(int itemId);

/// Points the game's table of that kind at its new rows and binds them; null unbinds.
void bindGameTable(int type, const void* rows);

}  // namespace host
