/*
 * Turns a map's text grid into cells, props, units and places, and checks that its goals can be
 * walked to. Ground is read first; barring under props and colouring panels come after it, because
 * they change cells that must already exist. A map may borrow the grid of another while it brings
 * its own light, panels and meanings of letters. Cells are kept in an ordered map, and the writers
 * of map files number their cubes by that order.
 */
#include "datagen/maps/layout.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "datagen/core/source/checks.h"

namespace datagen::mapping {
namespace {

constexpr double kLevelHeight = 4;
/// A height of 0 means "no ground" to the game.
constexpr double kLowestGround = 4;
/// The highest step that every class can take.
constexpr double kEasyClimb = 3 * kLevelHeight;
/// Ground, height, thing and a space.
constexpr std::size_t kCellLetters = 4;
constexpr char kNothing = '.';
constexpr std::string_view kHeights = "0123456789abcdefghij";
constexpr std::string_view kGeoColours = "rgbypcw";

int indexOfLetter(std::string_view letters, char letter, const Where& where) {
  const std::size_t index = letters.find(letter);
  if (index == letters.npos)
    fail(where, format("'%c' is not one of %s", letter, std::string(letters).c_str()));
  return static_cast<int>(index);
}

class LayoutReader {
 public:
  // With `like`, the grid and its origin come from the other map. Only one step is followed, so
  // that map needs a grid of its own.
  explicit LayoutReader(const Toml& source)
      : layout_{source},
        shape_(source.has("like") ? Toml::load("maps/" + source["like"].text() + ".toml")
                                  : source) {}

  Layout read() {
    const std::vector<std::string> rows = gridRows(shape_["grid"]);
    origin_ = originOf(rows);
    for (int z = 0; z < std::ssize(rows); ++z) {
      // The last cell has no space after it: 3 cells make 11 letters, and 11 + 1 divides by 4.
      if (rows[z].size() != rows[0].size() || (rows[z].size() + 1) % kCellLetters != 0) {
        fail(where(), "rows must be equally long, with three letters for a cell: " + rows[z]);
      }
      for (std::size_t x = 0; x * kCellLetters < rows[z].size(); ++x) {
        readCell(origin_ + Spot{static_cast<int>(x), z}, &rows[z][x * kCellLetters]);
      }
    }
    // Waits until all the cells are there, since a wide prop also bars cells in rows that are read
    // after its own.
    for (const Thing& prop : layout_.props) barUnder(prop);
    if (layout_.source.has("geo")) readGeo(layout_.source["geo"]);
    return layout_;
  }

 private:
  Where where() const { return shape_["grid"].where(); }

  Spot originOf(const std::vector<std::string>& rows) const {
    if (shape_.has("west")) {
      return {static_cast<int>(shape_["west"].integer()),
              static_cast<int>(shape_["south"].integer())};
    }
    // The stage symbol hovers over the middle of the world.
    const int width = static_cast<int>((rows[0].size() + 1) / kCellLetters);
    // An odd size puts its middle cell at kMapCells / 2: a width of 5 starts 2 cells before it.
    return {kMapCells / 2 - width / 2, kMapCells / 2 - static_cast<int>(rows.size()) / 2};
  }

  /// The map's own meaning of a letter, else that of the map it is like, else the common one.
  Toml meaning(const char* section, char letter) const {
    const std::string key(1, letter);
    for (const Toml& legend : {layout_.source, shape_, legend_}) {
      if (legend.has(section) && legend[section].has(key)) return legend[section][key];
    }
    fail(where(), format("'%c' is not among the %s", letter, section));
  }

  void readCell(Spot spot, const char* letters) {
    // Blank cells return before the range check, so the empty margin of a grid may reach outside
    // the world. A thing written on one is passed over as well.
    if (letters[0] == kNothing) return;
    for (const int place : {spot.x, spot.z}) checkRange(place, 0, kMapCells - 1, where());
    const Toml ground = meaning("grounds", letters[0]);
    ground.allowOnly({"material", "liquid"});
    Cell& cell = layout_.cells[spot];
    cell.material = ground["material"].text();
    // '0' gives 4, 'a' gives 4 + 4 * 10 = 44, and 'j' gives the highest ground, 80.
    cell.height = kLowestGround + kLevelHeight * indexOfLetter(kHeights, letters[1], where());
    cell.liquid = ground.booleanOr("liquid", false);
    if (cell.liquid) cell.flags |= kCubeBarred;
    if (letters[2] != kNothing) addThing({spot, meaning("things", letters[2])}, cell);
  }

  void addThing(const Thing& thing, Cell& cell) {
    if (thing.source.has("unit")) return layout_.units.push_back(thing);
    thing.source.allowOnly({"prop", "turn", "place", "mark"});
    if (thing.source.has("prop")) layout_.props.push_back(thing);
    if (thing.source.has("place")) layout_.places.push_back(thing);
    if (!thing.source.has("mark")) return;
    const std::string& mark = thing.source["mark"].text();
    if (mark == "base") {
      layout_.base = thing.spot;
    } else if (mark == "boss") {
      cell.flags |= kCubeBossSpot;
    } else if (mark == "treasure") {
      cell.flags |= kCubeTreasureSpot;
    } else {
      fail(thing.source.where(), "a mark is base, boss or treasure");
    }
  }

  void barUnder(const Thing& thing) {
    const Toml prop = props_[thing.source["prop"].text()];
    if (prop.booleanOr("flat", false)) return;
    // Whole cells to each side of the middle: widths 2 and 3 both reach 1 cell, so both bar 3. A
    // quarter turn swaps width and depth, a half turn leaves them.
    int reachX = prop.integerOr("width", 1) / 2, reachZ = prop.integerOr("depth", 1) / 2;
    if (thing.source.integerOr("turn", 0) % 180 != 0) std::swap(reachX, reachZ);
    for (auto& [spot, cell] : layout_.cells) {
      if (std::abs(spot.x - thing.spot.x) > reachX || std::abs(spot.z - thing.spot.z) > reachZ)
        continue;
      cell.flags |= kCubeBarred | kCubeHasObject;
    }
  }

  void readGeo(const Toml& grid) {
    const std::vector<std::string> rows = gridRows(grid);
    for (int z = 0; z < std::ssize(rows); ++z) {
      for (int x = 0; 2 * x < std::ssize(rows[z]); ++x) {
        const char letter = rows[z][2 * x];
        if (letter == kNothing) continue;
        // Panels use the origin of the main grid, so the last line of both grids is the same row.
        // Rows without panels need dots, as gridRows drops empty lines.
        const auto cell = layout_.cells.find(origin_ + Spot{x, z});
        if (cell == layout_.cells.end()) fail(grid.where(), "a panel has no ground: " + rows[z]);
        cell->second.geoColour = indexOfLetter(kGeoColours, letter, grid.where());
      }
    }
  }

  Layout layout_;
  Toml shape_;
  Toml legend_ = Toml::load("maps/legend.toml");
  Toml props_ = Toml::load("maps/props.toml");
  Spot origin_;
};

// Floods outward from `start`, which must have ground. Climbs of up to 12 pass, such as 4 to 16,
// but not 4 to 20. A drop of any depth passes, so a way down need not be a way back. Barred
// neighbours are not entered.
std::set<Spot> reachableFrom(const Layout& layout, Spot start) {
  std::set<Spot> reached{start};
  for (std::vector<Spot> open{start}; !open.empty();) {
    const Spot from = open.back();
    open.pop_back();
    for (const Spot step : kNeighbours) {
      const Cell* const to = layout.at(from + step);
      if (!to || to->flags & kCubeBarred || to->height - layout.at(from)->height > kEasyClimb)
        continue;
      if (reached.insert(from + step).second) open.push_back(from + step);
    }
  }
  return reached;
}

}  // namespace

const Cell* Layout::at(Spot spot) const {
  const auto cell = cells.find(spot);
  return cell == cells.end() ? nullptr : &cell->second;
}

// Throws std::out_of_range where there is no ground, unlike at().
Vec3 Layout::groundAt(Spot spot) const {
  return {(spot.x + 0.5) * kCellSize, cells.at(spot).height, (spot.z + 0.5) * kCellSize};
}

std::vector<std::string> gridRows(const Toml& grid) {
  std::vector<std::string> rows;
  std::istringstream lines(grid.text());
  for (std::string line; std::getline(lines, line);) {
    // Inserting at the front turns the text round, so its last line becomes z = 0.
    if (!line.empty()) rows.insert(rows.begin(), line);
  }
  if (rows.empty()) fail(grid.where(), "the grid is empty");
  return rows;
}

Layout readLayout(const Toml& source) {
  source.allowOnly({"id", "like", "light", "west", "south", "grid", "geo", "grounds", "things"});
  return LayoutReader(source).read();
}

void checkWalkable(const Layout& layout) {
  if (!layout.base) fail(layout.source.where(), "the map has no base");
  // A goal must be reached on its own cell, so one on barred ground is refused too, unless the
  // base is there.
  const std::set<Spot> reached = reachableFrom(layout, *layout.base);
  std::vector<Thing> goals = layout.places;
  // Neutral things may be put out of reach, as a reward for a throw.
  std::ranges::copy_if(layout.units, std::back_inserter(goals),
                       [](const Thing& unit) { return !unit.source.booleanOr("neutral", false); });
  for (const Thing& goal : goals) {
    if (reached.contains(goal.spot)) continue;
    fail(goal.source.where(), format("nobody can walk to cell (%d, %d)", goal.spot.x, goal.spot.z));
  }
}

}  // namespace datagen::mapping
