// The tracker's condition flags, which the battle sets. The conditions and the store's service are
// in app/achievements.cpp, since they read the whole campaign.
#include "shell/achievements.h"

#include "shell/script_operands.h"

namespace STEAM {

void CSteamAchivement::setFlag(int bit, bool on) {
  gFlag_Set(bit, on, conditionFlags_, sizeof conditionFlags_);
}

bool CSteamAchivement::isFlag(int bit) const {
  return gFlag_Get(bit, conditionFlags_, sizeof conditionFlags_);
}

void reportEvent(ConditionFlag event) {
  if (CSteamAchivement::s_singleton) CSteamAchivement::s_singleton->setFlag(event, true);
}

}  // namespace STEAM
