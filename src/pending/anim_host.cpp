#include "library/anim/host.h"

namespace host {

// CHECK_ANIME::ConvertSequenceNo and CHECK_ANIME::isFilter.
int skinSequenceNo(int /*anime*/, int sequence) { return sequence; }
bool isAnimeFiltered(int /*anime*/, int /*filterType*/) { return false; }

// CGameConfig::isCharaTexFilter and CGameConfig::getCharaTexFilterType.
bool isCharaTexFilter() { return false; }
int charaTexFilterType() { return 0; }

}  // namespace host
