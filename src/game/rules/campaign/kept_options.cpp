/*
 * Carries the player's options across a campaign reset by copying them out of the record and
 * writing them back afterwards.
 */
#include "game/rules/campaign/kept_options.h"

#include <tuple>

#include "game/rules/campaign/campaign.h"
#include "library/sound/front_end.h"
#include "shell/voice_mode.h"

namespace {

auto playersOptions() {
  return std::tie(comd.cursorScheme, comd.outputMode, comd.shortPlayerActions,
                  comd.shortEnemyActions, comd.fastEffects, comd.moveSpeed, comd.musicBalance,
                  comd.messageBalance, comd.voiceBalance, comd.effectBalance, comd.textSpeed);
}

}  // namespace

void resetCampaignButOptions(int secondScenario) {
  // playersOptions returns references into the record, so their values are copied before the reset
  // overwrites them.
  const auto options =
      std::apply([](auto... values) { return std::tuple(values...); }, playersOptions());
  const int voiceLanguage = get_UsaVoiceMode();
  ResetAllData(secondScenario);
  playersOptions() = options;
  // The reset has switched the voices to language 0, so this has to follow it.
  switchVoices(voiceLanguage);
  applySoundBalances();
}

void switchVoices(int language) {
  if (set_UsaVoiceMode(static_cast<char>(language), 1)) Snd_LoadLanguage_Wait();
}
