/*
 * Tests areas in two stages: bounding boxes first reject pairs that lie apart, then a finer test
 * decides. For rectangles that test is built from the side of a point to a line, then a segment
 * against a line, then two segments against each other. The object test walks the areas below both
 * roots and stops at the first hit between the wanted kinds.
 */
#include "library/anim/hit_check.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "library/anim/layers/quads.h"
#include "library/anim/play_manager.h"

namespace Anm {
namespace {

struct Segment {
  VEC2 from, to;
};

Box<float> boundsOf(const clsRectArea& r) {
  // The layer's matrix may have turned the rectangle, so any corner can be the outermost.
  const auto [left, right] = std::minmax({r.corner0.x, r.corner1.x, r.corner2.x, r.corner3.x});
  const auto [top, bottom] = std::minmax({r.corner0.y, r.corner1.y, r.corner2.y, r.corner3.y});
  return {left, top, right, bottom};
}

/// In whole units, like the distance that decides.
Box<float> boundsOf(const clsCircleArea& c) {
  return {std::trunc(c.x - c.radius), std::trunc(c.y - c.radius), std::trunc(c.x + c.radius),
          std::trunc(c.y + c.radius)};
}

bool overlap(const Box<float>& a, const Box<float>& b) {
  return a.right >= b.left && a.bottom >= b.top && a.left <= b.right && a.top <= b.bottom;
}

// A rectangle lying inside another crosses none of its edges, but is still found where it meets a
// diagonal.
std::array<Segment, 6> edgesAndDiagonals(const clsRectArea& r) {
  return {{{r.corner0, r.corner1},
           {r.corner0, r.corner2},
           {r.corner1, r.corner3},
           {r.corner2, r.corner3},
           {r.corner0, r.corner3},
           {r.corner1, r.corner2}}};
}

}  // namespace

float gCheckSide(const VEC2& a, const VEC2& b, const VEC2& c) {
  return (a.x - b.x) * (c.y - a.y) + (a.y - b.y) * (a.x - c.x);
}

bool gCheckLineToSegment(const VEC2& a, const VEC2& b, const VEC2& c, const VEC2& d) {
  // Points on opposite sides give a negative product, such as -2 * 3, and a point on the line
  // gives 0.
  return gCheckSide(a, b, c) * gCheckSide(a, b, d) <= 0;
}

bool gCheckSegmentToSegment(const VEC2& a, const VEC2& b, const VEC2& c, const VEC2& d) {
  return gCheckLineToSegment(a, b, c, d) && gCheckLineToSegment(c, d, a, b);
}

bool gHitCheckRectToRect(const clsRectArea& r1, const clsRectArea& r2) {
  if (!overlap(boundsOf(r1), boundsOf(r2))) return false;
  for (const Segment& s1 : edgesAndDiagonals(r1)) {
    for (const Segment& s2 : edgesAndDiagonals(r2)) {
      if (gCheckSegmentToSegment(s1.from, s1.to, s2.from, s2.to)) return true;
    }
  }
  return false;
}

bool gHitCheckCircleToCircle(const clsCircleArea& c1, const clsCircleArea& c2) {
  if (!overlap(boundsOf(c1), boundsOf(c2))) return false;
  // Cutting goes toward zero. Circles of radius 3 centred at x 0 and 6.9 hit: the distance becomes
  // 6, and 36 <= 36.
  const double dx = std::trunc(c1.x - c2.x);
  const double dy = std::trunc(c1.y - c2.y);
  const float reach = c1.radius + c2.radius;
  return dx * dx + dy * dy <= std::trunc(reach * reach);
}

bool gHitCheckAnmObjToAnmObj(const clsPlayManager* o1, const clsPlayManager* o2, int kind1,
                             int kind2) {
  // An object without a root has no areas and hits nothing.
  if (!o1 || !o2 || !o1->hitAreaRoot || !o2->hitAreaRoot) return false;
  for (const clsRectArea* a1 = o1->hitAreaRoot->child; a1; a1 = a1->next) {
    if (a1->kindId != kind1) continue;
    for (const clsRectArea* a2 = o2->hitAreaRoot->child; a2; a2 = a2->next) {
      if (a2->kindId == kind2 && gHitCheckRectToRect(*a1, *a2)) return true;
    }
  }
  return false;
}

}  // namespace Anm
