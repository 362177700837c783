// The hospital's screens: healing for money, and the prizes that it earns. Main thread only.
#pragma once

void HTL_Init();
/// One frame. The hospital leaves by the event that reloads the town.
void HTL_Main();

/// Draws how much has been healed in this campaign.
void pr_hpsp(int x, int y);
