/*
 * Packs rectangles onto a grid with two pools, one of what is free and one of what is placed.
 * After Rect2_Init, each Rect2_SetEntry settles a place, either given or found by FitCheck near a
 * random earlier entry, adds it to g_Entry and has HitCheck cut it out of g_Blank. Free rectangles
 * may overlap, so one piece can cut several of them.
 */
#include "game/map/floor/rect_packer.h"

#include <algorithm>

#include "library/random.h"
#include "records/formats/map.h"

namespace {

constexpr std::size_t kMaxRects = 257;
constexpr std::size_t kMaxCandidates = 512;

struct Candidate {
  int x;
  int z;
  int distance;
};

/// Once the table is full only its last place is contested, so only the nearest is sure to be in.
void offer(std::vector<Candidate>& held, const Candidate& candidate) {
  if (held.size() < kMaxCandidates) {
    held.push_back(candidate);
  } else if (candidate.distance < held.back().distance) {
    held.back() = candidate;
  }
}

}  // namespace

RECT_::Overlap RECT_::AndRect(const RECT_* other, RECT_* out) const {
  const RECT_ common{std::max(x0, other->x0), std::max(z0, other->z0), std::min(x1, other->x1),
                     std::min(z1, other->z1)};
  // Bounds are inclusive, so x 0 to 4 and x 5 to 9 give a width of 0 and lie apart. Callers must
  // go by the return value: a zeroed `out` still spans cell (0, 0).
  const bool apart = common.w() <= 0 || common.h() <= 0;
  const Overlap overlap = apart ? kApart : common == *other ? kContains : kOverlaps;
  if (out) *out = apart ? RECT_{} : common;
  return overlap;
}

bool RECT2_INFO::Add(const RECT_* rect) {
  if (rects_.size() == kMaxRects) return false;
  rects_.push_back(*rect);
  return true;
}

bool RECT2_INFO::FitCheck(const RECT_* size, const RECT_* anchor, RECT_* out, int choice) const {
  const int targetX = anchor ? anchor->cx() : kMapMiddleCell;
  const int targetZ = anchor ? anchor->cz() : kMapMiddleCell;
  const auto distanceOf = [&](int x, int z) {
    return (x - targetX) * (x - targetX) + (z - targetZ) * (z - targetZ);
  };
  const int width = size->w();
  const int depth = size->h();

  std::vector<RECT_> nearestFirst = rects_;
  // The nearest rooms must come first, because the candidates are gathered in this order and their
  // table stops growing when full.
  std::ranges::stable_sort(nearestFirst, {}, [&](RECT_ r) { return distanceOf(r.cx(), r.cz()); });
  std::vector<Candidate> held;
  for (const RECT_& room : nearestFirst) {
    for (int x = room.x0; x + width - 1 <= room.x1; ++x) {
      for (int z = room.z0; z + depth - 1 <= room.z1; ++z) {
        offer(held, {x, z, distanceOf(x + width / 2, z + depth / 2)});
      }
    }
  }
  if (held.empty()) return false;

  std::ranges::stable_sort(held, {}, &Candidate::distance);
  // Choice 0 is the nearest, and one past the end takes the last held. Overlapping rooms can offer
  // the same place twice, and both count.
  const Candidate& chosen = held[std::min<std::size_t>(choice, held.size() - 1)];
  *out = RECT_::ofSize(chosen.x, chosen.z, width, depth);
  return true;
}

void RECT2_INFO::HitCheck(const RECT_* placed) {
  for (std::size_t index = 0; index < rects_.size();) {
    if (rects_[index].AndRect(placed) == RECT_::kApart) {
      ++index;
      continue;
    }
    // The rectangle is the source of the strips, so it goes only after they are added. The index
    // then stays, as the next rectangle has moved into it.
    DivisionBlank(index, placed);
    rects_.erase(rects_.begin() + index);
  }
}

void RECT2_INFO::DivisionBlank(std::size_t index, const RECT_* placed) {
  // Copied by value, because Add can move the vector's contents.
  const auto [x0, z0, x1, z1] = rects_[index];
  // In a room of 0 to 9 both ways, a piece at 3 to 5 leaves 0 to 2 and 6 to 9 along each axis, at
  // the room's full length, so the strips cross at the corners.
  const RECT_ strips[] = {{x0, z0, placed->x0 - 1, z1},
                          {placed->x1 + 1, z0, x1, z1},
                          {x0, z0, x1, placed->z0 - 1},
                          {x0, placed->z1 + 1, x1, z1}};
  for (const RECT_& strip : strips) {
    const auto holdsStrip = [&](const RECT_& other) {
      return &other != &rects_[index] && other.AndRect(&strip) == RECT_::kContains;
    };
    if (strip.w() > 0 && strip.h() > 0 && std::ranges::none_of(rects_, holdsStrip)) Add(&strip);
  }
}

void Rect2_Init(const RECT_* area) {
  g_Entry.Init();
  g_Blank.Init();
  g_Blank.Add(area);
}

const RECT_* Rect2_SetEntry(const RECT_* rect, int fixed, int choice) {
  static RECT_ resRect;
  if (fixed) {
    resRect = *rect;
  } else {
    const std::vector<RECT_>& placed = g_Entry.rects();
    // Drawn even while nothing is placed; the null anchor then stands for the map's middle.
    const int anchor = Frandom(placed.size());
    if (!g_Blank.FitCheck(rect, placed.empty() ? nullptr : &placed[anchor], &resRect, choice)) {
      return nullptr;
    }
  }
  if (g_Entry.Add(&resRect)) g_Blank.HitCheck(&resRect);
  return &resRect;
}
