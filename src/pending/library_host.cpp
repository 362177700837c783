// Stands in for app/host/library_host.cpp until the shell and the map module exist.
#include "library/host.h"
#include "library/pack/pack.h"

namespace host {

bool gameFlag(int) { return false; }
bool isNewSkin() { return false; }
void standBy() {}
bool isLoadingScreenUp() { return false; }
void drawLoadingIndicator() {}
void drawLockedLoadingIndicator() {}

VelFs& newSkinTexturePack() {
  static VelFs unopened;
  return unopened;
}
void openNewSkinTexturePack() {}
void closeNewSkinTexturePack() {}

std::span<std::uint8_t> mapSpareMemory() { return {}; }
void rebindFloorPieces() {}

}  // namespace host
