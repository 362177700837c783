// Areas that follow an animation's layers, and overlap tests between them. Touching counts as a
// hit. The game itself creates no areas.
#pragma once

#include <cstdint>

#include "engine/math/matrix.h"
#include "library/anim/tree/tree_links.h"

namespace Anm {

class clsPlayManager;

/// A transformed rectangle: its top-left, top-right, bottom-left and bottom-right corners.
class clsRectArea : public TreeLinks<clsRectArea> {
 public:
  VEC2 corner0{};
  VEC2 corner1{};
  VEC2 corner2{};
  VEC2 corner3{};
  std::int32_t kindId = 0;
};

class clsCircleArea : public TreeLinks<clsCircleArea> {
 public:
  float x = 0;
  float y = 0;
  float radius = 0;
};

/// Its sign tells on which side of the line through a and b the point c lies; 0 is on it.
float gCheckSide(const VEC2& a, const VEC2& b, const VEC2& c);
/// The segment c-d meets the endless line through a and b.
bool gCheckLineToSegment(const VEC2& a, const VEC2& b, const VEC2& c, const VEC2& d);
bool gCheckSegmentToSegment(const VEC2& a, const VEC2& b, const VEC2& c, const VEC2& d);

/// An edge or diagonal of one meets an edge or diagonal of the other.
bool gHitCheckRectToRect(const clsRectArea& r1, const clsRectArea& r2);
/// The distances are cut to whole numbers.
bool gHitCheckCircleToCircle(const clsCircleArea& c1, const clsCircleArea& c2);
/// An area of `kind1` in the first object hits one of `kind2` in the second. Either may be null.
bool gHitCheckAnmObjToAnmObj(const clsPlayManager* o1, const clsPlayManager* o2, int kind1,
                             int kind2);

}  // namespace Anm
