// The chain of colour changes that a destroyed geo symbol sets off. Main thread only.
#pragma once

/// The entry of GEOchr being played.
inline int GEOchrn;

/// How many panels that entry recolours.
inline int GEOposs;

/// The chain's score.
inline int GEOsc;

/// One frame. Returns 1 when the whole chain is over.
int GEOjob();
