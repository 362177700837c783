// What the area of the skill being aimed covers. Main thread only.
#pragma once

#include "game/rules/combat/result.h"

struct CHARACTER;

struct AreaSurvey {
  /// Whether the skill can be used like this, if the area is in range.
  bool isUsable() const { return targetCount > 0 && !badHeight && !offMap && !badPlacement; }

  short targets[kMaxTargets] = {};
  /// For each target, the place of its cell in the shape.
  short targetCells[kMaxTargets] = {};
  int targetCount = 0;
  /// The shape's first cell.
  int firstX = 0;
  int firstZ = 0;

  // Units in the area that are no targets.
  bool unitBeyondHeight = false;
  bool unitShielded = false;  ///< The caster's geo panel forbids that distance.

  // Cells that the skill needs and cannot have.
  bool badHeight = false;
  bool offMap = false;
  bool badPlacement = false;
  bool placementOccupied = false;
};

/// Whether the cell lies within MGhu and MGhd of the caster.
bool isWithinSkillHeight(const CHARACTER& caster, int x, int z);

/// Lays shape MGss, turned by MGrot, around a cell.
AreaSurvey surveyArea(const CHARACTER& caster, int x, int z, bool includesCaster);
