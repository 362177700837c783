// The panel that the name panels and the status screen share, and its title line. Private to the
// menus and their status/ folder.
#pragma once

#include <span>
#include <string>

#include "shell/draw/depths.h"

struct CHARACTER;
struct STATUS;

struct UnitPanel {
  const STATUS* unit;
  /// If given, its values are printed, coloured against the unit's.
  const STATUS* candidate = nullptr;
  const char* title;
  int frameSide;   ///< For the new skin's frame.
  int colourSide;  ///< For the classic frame and the bars.
  int holderSide = 0;
  int throwRange;
  int faceDepth = kPanelFaceDepth;
};

/// Of a unit on the map, or else of `status` alone. Rivals take the colours of neutral units.
UnitPanel panelFor(const STATUS& status, const CHARACTER* placed, const char* title);
void drawUnitPanel(int x, int y, const UnitPanel& panel);
/// A label that the classic skin's panels leave out of their picture in Japanese: one texel a unit
/// cannot draw kanji apart, so the font sets them. At x, y of the panel's picture; the panels' gold
/// when no colour is given.
struct PictureLabel {
  int x;
  int y;
  int text;
  const int* colour = nullptr;
};
void drawPictureLabels(int x, int y, std::span<const PictureLabel> labels, float scale);

/// A picture of the number texture, turned by `angle` degrees and laid over the panel.
void drawStamp(int id, int classicId, int x, int y, int w, int h, int angle, const int* colour);

/// How the rank of a foe in the hard world is joined to its title.
enum class RankStyle { kNone, kSpaced, kJoined };

/// Name, rank and title.
std::string titleLine(const STATUS& unit, int side, RankStyle style, std::size_t limit);
/// The same, but a geo symbol is named by its colour and effect.
std::string titleLine(const CHARACTER& unit, RankStyle style, std::size_t limit);
/// The geo effect that the unit carries, in the first format if it has a colour and else the
/// second.
std::string carriedEffectLine(const CHARACTER& unit, int colouredFormat, int plainFormat);
