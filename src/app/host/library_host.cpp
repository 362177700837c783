// Connects the render library to the game's flags, settings, textures and maps.
#include "game/map/floor/pieces.h"
#include "game/map/map_loading.h"
#include "game/rules/campaign/flags.h"
#include "library/anim/host.h"
#include "library/host.h"
#include "shell/data/boot_data.h"
#include "shell/data/ui_textures.h"
#include "shell/game_config.h"
#include "shell/game_mode.h"
#include "ui/anime_number.h"

namespace host {

bool gameFlag(int number) { return f_get(number) != 0; }

// False until the settings exist, so early callers get the old skin.
bool isNewSkin() { return CGameConfig::s_singleton && gameConfig().isNewUI(); }

void standBy() { gStandingby(); }

bool isLoadingScreenUp() { return gs8NowLoading != 0; }

void drawLoadingIndicator() { gDrawNowLoading2(); }

void drawLockedLoadingIndicator() { gDrawNowLoading2_Lock(); }

// A reference must name some object, so without the texture manager every caller gets the same
// pack that was never opened.
VelFs& newSkinTexturePack() {
  static VelFs unopened;
  return clsTextureManager::s_singleton ? clsTextureManager::s_singleton->txpPack() : unopened;
}

void openNewSkinTexturePack() {
  if (clsTextureManager::s_singleton) clsTextureManager::s_singleton->initialize_TxpPack();
}

// Without the manager this finalizes the unopened stand-by pack instead.
void closeNewSkinTexturePack() { newSkinTexturePack().Finalize(); }

std::span<std::uint8_t> mapSpareMemory() {
  auto* memory = static_cast<std::uint8_t*>(MapEdramMemoryRestGet());
  // No memory gives an empty span, so callers can test its size and need not check for null.
  return {memory, memory ? std::size_t{kMapRestBytes} : 0};
}

void rebindFloorPieces() { RM_Init(); }

// The animation player also runs without the game's settings and tables.

int skinSequenceNo(int anime, int sequence) {
  // Without settings the sequence number passes through unchanged.
  return CGameConfig::s_singleton ? CHECK_ANIME::ConvertSequenceNo(anime, sequence) : sequence;
}

bool isAnimeFiltered(int anime, int filterType) {
  return CGameConfig::s_singleton && CHECK_ANIME::isFilter(anime, filterType);
}

bool isCharaTexFilter() { return CGameConfig::s_singleton && gameConfig().isCharaTexFilter(); }

int charaTexFilterType() {
  // Nearest is the answer before the settings exist, matching isCharaTexFilter, which then reports
  // no filter.
  return CGameConfig::s_singleton ? gameConfig().getCharaTexFilterType() : kCharaFilterNearest;
}

}  // namespace host
