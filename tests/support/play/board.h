// What a scenario sees of the map that is loaded. A unit is an index into Bchr.
#pragma once

#include <string>
#include <vector>

struct AO;
struct CHARACTER;

namespace test {

struct Cell {
  int x;
  int z;
  bool operator==(const Cell&) const = default;
};

Cell cellOf(const AO& object);
Cell baseCell();
int distance(Cell a, Cell b);

/// How near the camera's centre a unit that speaks stands, across the ground, when neither bust
/// covers it: two panels and a half.
inline constexpr float kFramed = 30;
/// Whether the unit stands on the map within kFramed of where the camera looks.
bool inView(const CHARACTER& unit);

/// The living units of a side, without chests and symbols.
std::vector<int> unitsOf(int side);
/// The foe fewest panels away from the unit, or kNoUnit.
int nearestFoe(int unit);
/// The first unit of the class, or kNoUnit.
int unitOfClass(int classId);
/// Where the member of the class stands in the base's list of those who may be sent out. Fails the
/// scenario, and gives the first row, when nobody of that class waits in the base.
int baseRowOf(int classId);
/// Stands the unit on the cell, looking along the row toward higher x, with its reach made anew.
void standFacingEast(CHARACTER& unit, Cell cell);
/// The names of the units whose panel would give their name twice over, as in "Chest / Chest".
std::vector<std::string> namesReadTwice();

/// How far every cell is from the nearest goal for a walker, whoever stands in the way.
class WalkingDistances {
 public:
  static constexpr int kCutOff = 1000;

  /// `climb` is the highest step that the walker takes, in world units. It keeps off `obstacles`.
  WalkingDistances(const std::vector<Cell>& goals, float climb,
                   const std::vector<Cell>& obstacles = {});

  /// Steps; kCutOff where there is no way.
  int from(Cell cell) const;
  /// The next cell on the way, or the same one at the goal and where there is no way.
  Cell stepFrom(Cell cell) const;

 private:
  bool canStep(Cell from, Cell to) const;

  float climb_;
  std::vector<int> steps_;
};

}  // namespace test
