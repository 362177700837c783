// What the shell needs of the campaign above it: its flags and stored choices, the buttons that the
// scripts see, the camera that the mouse and the floating texts go by, the ground under a point,
// the game's tables to bind, the boot data's binding and the table of screens. Defined in
// app/host/shell_host.cpp, the screens in app/screens.cpp. Main thread only.
#pragma once

#include <cstdint>
#include <span>

struct CMtx44;
struct Screen;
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

/// Hands the members of "start_vm.lzs" and the game tables of the start data to their owners.
/// Stops at the first member that is missing or damaged, logs its name and returns false.
bool bindVolatileBootData();

/// Whether the boot member is bound as an animation bank, which keeps only its tables and reads
/// its pixels and palettes again from the compressed boot file.
bool isAnimationBank(const char* member);

/// Every screen, in the order of their modes.
std::span<const Screen> screens();

}  // namespace host
