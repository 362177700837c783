// The chain of colour changes that destroyed geo symbols set off. It plays the entries of GEOchr in
// order, those that it adds itself included. Main thread only.
#pragma once

#include "game/units/grid/cells.h"

enum GeoChainStep { kGeoNextEntry, kGeoRecolour, kGeoAfterEntry };
/// Where the chain stands. A stage's entry and a chain's start begin only some fields anew.
struct GeoChain {
  int GEOmode;  ///< A GeoChainStep.
  /// The entry of GEOchr being played. Set it to 0 to start a chain.
  int GEOchrn;
  /// The cells that this entry recolours, from its own outward; their number; the next of them.
  CellPos GEOpos[kMapCells * kMapCells + 1];
  int GEOposs;
  int GEOposn;
  /// The middle of those cells.
  int GEOx;
  int GEOz;
  int GEOsc;  ///< The chain's score.
  /// How many colours the chain changed, once it has removed the map's last panel; else 0.
  int GEOclr;
};
inline constinit GeoChain geoChain{};

/// One frame. Returns 1 when the whole chain is over and GEOchr is empty.
int GEOjob();
/// The same without any drawing.
int stepGeoChain();

/// The score and the length of the chain, in two corners of the screen.
void pr_GEOsc(int = 0, int = 0);

/// Whether any cube of the map carries a geo panel.
bool hasGeoPanels();
