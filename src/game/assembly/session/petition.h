// Staging a session on a bill that somebody else brings. Main thread only.
#pragma once

/// Loads the look of a petitioner who is seen nowhere else into that animation table.
void loadPetitioner(int table);

/// Once the senators are seated: places the petitioner and the player, draws the prizes and starts
/// the opening talk.
void stagePetition();

/// The level of the prizes for a sponsor of that level. They dwindle when a petition is heard
/// again.
int drawPrizeLevel(int sponsorLevel, int listedLevel, int earlierSessions);
