// The options live in the campaign record, but belong to the player. Main thread only.
#pragma once

/// ResetAllData, after which the options, the volumes and the voices are as they were.
void resetCampaignButOptions(int secondScenario);

/// Changes the language of the voices, and waits until they have loaded.
void switchVoices(int language);
