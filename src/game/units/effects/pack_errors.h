// The chain of message boxes that tells the player what is wrong with the additional content.
// Main thread only.
#pragma once

enum eDL_MESSAGE : int { kDlMessageDefault };

/// Shows the errors that the scans and the last load found, once in a run: an opening box, the
/// packs in error six to a box, and a closing box. Nothing when there are none.
void gDLErrorMessageInit(eDL_MESSAGE message);
