// What the library needs of the game above it. Defined in app/host/library_host.cpp.
#pragma once

#include <cstdint>
#include <span>

class VelFs;

namespace host {

/// Whether a game flag is on.
bool gameFlag(int number);

/// Whether the new interface skin is in use.
bool isNewSkin();

/// Runs on every turn of a blocking wait.
void standBy();

/// Whether the loading screen is up.
bool isLoadingScreenUp();

/// Lets the loading screen move during long work.
void drawLoadingIndicator();

/// The same while the volatile region is being filled.
void drawLockedLoadingIndicator();

/// The texture manager's pack, which holds the new skin's portraits and backgrounds.
VelFs& newSkinTexturePack();
void openNewSkinTexturePack();
void closeNewSkinTexturePack();

/// The block that the map module lends to a pack read from additional content.
std::span<std::uint8_t> mapSpareMemory();

/// Binds the floor generator's tables once the volatile region has been filled anew.
void rebindFloorPieces();

}  // namespace host
