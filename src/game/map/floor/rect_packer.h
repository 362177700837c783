// Finds room for the pieces of a floor. The free space is kept as its largest rectangles, which may
// overlap; a new piece goes as near as it can to one that is there already. All in cells.
#pragma once

#include <vector>

/// Bounds are inclusive.
struct RECT_ {
  enum Overlap { kApart, kOverlaps, kContains };

  static RECT_ ofSize(int x, int z, int width, int depth) {
    return {x, z, x + width - 1, z + depth - 1};
  }

  int w() const { return x1 - x0 + 1; }
  int h() const { return z1 - z0 + 1; }
  int cx() const { return (x0 + x1) / 2; }
  int cz() const { return (z0 + z1) / 2; }

  /// How `other` lies to this one. `out`, if given, gets the cells that they share.
  Overlap AndRect(const RECT_* other, RECT_* out = nullptr) const;
  bool operator==(const RECT_&) const = default;

  int x0;
  int z0;
  int x1;
  int z1;
};

/// Rectangles in the order in which they were added, which decides ties.
class RECT2_INFO {
 public:
  void Init() { rects_.clear(); }
  /// False when the pool is full.
  bool Add(const RECT_* rect);

  /// The `choice`-th nearest place for a rectangle of that size: near `anchor` or, without one, the
  /// middle of the map. False when it fits nowhere.
  bool FitCheck(const RECT_* size, const RECT_* anchor, RECT_* out, int choice) const;
  /// Takes the cells of `placed` out of every rectangle.
  void HitCheck(const RECT_* placed);

  const std::vector<RECT_>& rects() const { return rects_; }

 private:
  /// Adds what rectangle `index` has outside `placed`, unless another one holds that already.
  void DivisionBlank(std::size_t index, const RECT_* placed);

  std::vector<RECT_> rects_;
};

/// The free space, and what has been placed.
inline RECT2_INFO g_Blank;
inline RECT2_INFO g_Entry;

/// Starts a floor with `area` free.
void Rect2_Init(const RECT_* area);

/// Enters a rectangle where it is (`fixed`) or, with one draw, where there is room for its size.
/// Returns the place, which the next call overwrites, or null.
const RECT_* Rect2_SetEntry(const RECT_* rect, int fixed, int choice);
