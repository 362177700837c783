// What a session leaves behind in the campaign. Main thread only.
#pragma once

/// Counts the session for every senator in the chamber.
void end_MO();

/// Counts the session, and carries out its bill as far as WSwin allows.
void clear_MO();

// The two outcomes of a judgment.
void clear_MO_Repar();
void clear_MO_Punish();
