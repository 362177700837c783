// Making the campaign ready to be played from the title screen. Each of these first reads the game
// tables; when that fails it does nothing, and the program ends with the frame. Main thread only.
#pragma once

/// Starts the scenario that `akstart` names. The options stay as they are.
void startNewCampaign();

/// Takes up the record that was just loaded. False when it is not fit to be played.
bool resumeLoadedCampaign();

/// Replaces whatever a failed load left behind.
void resetCampaignToDefaults();

/// Gives the campaign's stages the levels and rules of the stage table, and adds those that it
/// lacks for as long as there is room.
void mergeStageTable();
