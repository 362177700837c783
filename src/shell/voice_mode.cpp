/*
 * Records the voice mode in the campaign, as exclusive flags and as a number, and passes modes 0
 * and 1 on to the sound library.
 */
#include "shell/voice_mode.h"

#include "library/sound/front_end.h"
#include "records/ids/flags.h"
#include "shell/host.h"

int set_UsaVoiceMode(char mode, int reload) {
  constexpr int kModeFlags[] = {flag::kVoiceModeZero, flag::kVoiceModeOne, flag::kVoiceModeTwo};
  // A mode of -1 becomes 255 here, so one comparison keeps it from indexing kModeFlags.
  const auto chosen = static_cast<unsigned char>(mode);
  if (chosen <= 2) {
    for (const int modeFlag : kModeFlags) host::setCampaignFlag(modeFlag, false);
    host::setCampaignFlag(kModeFlags[chosen], true);
  }
  // While Snd_SetLanguageFlag2 is set, even an unchanged mode goes on to the sound library.
  if (host::campaignVoiceMode() == chosen && !Snd_SetLanguageFlag2) return 0;
  host::setCampaignVoiceMode(chosen);
  if (chosen > 1) return 0;
  Snd_SetLanguage(chosen, reload);
  return 1;
}

int get_UsaVoiceMode() { return Snd_GetLanguage(); }
