// A layered 2D animation as its author thinks of it, and the Va1 file that it becomes.
// Lengths are texels, x to the right and y downward; a frame is 1/60 s.
#pragma once

#include <span>
#include <vector>

#include "datagen/core/image/quantise.h"
#include "datagen/core/plan.h"
#include "datagen/core/source/languages.h"
#include "records/formats/animation_bank.h"

namespace datagen {

/// A sprite: an area of the animation's sheet. Its outermost ring of texels must be transparent.
struct Cell {
  Rect area;
  int pivotX = 0, pivotY = 0;  ///< From the area's top left corner.
  va1::Blend blend = va1::kBlendDefault;
};

inline constexpr int kNoCell = -1;

/// A layer's state at one frame. The cell is scaled, turned about its pivot, and put at (x, y).
struct Key {
  int frame = 0;
  int cell = kNoCell;
  double x = 0, y = 0;            ///< Stored as whole texels of the parent layer.
  double scaleX = 1, scaleY = 1;  ///< Stored as whole percents.
  double angle = 0;               ///< Degrees, clockwise.
  /// Multiplies the cell and the layer's children. The game has 128 steps of opacity, and a layer
  /// that is see-through should not lie within another that is.
  Rgba tint{255, 255, 255, 255};
  bool glides = true;  ///< Towards the next key; otherwise it holds until then.
};

/// Hands its placement and tint down to its children, and is drawn over them.
struct Layer {
  std::vector<Key> keys;        ///< By ascending frame. Before the first it shows nothing.
  std::vector<Layer> children;  ///< The hindmost first.
  std::uint32_t source = 0;     ///< See LYR_INFO::source.
};

struct ControlKey {
  int frame;
  va1::Control kind;
};

struct Sequence {
  std::vector<int> numbers;          ///< All that play it.
  std::vector<ControlKey> controls;  ///< By ascending frame; the last loops or ends.
  Layer root;
};

struct Animation {
  int id = 0;
  /// Every texture, one below the other if there are several of 1024 x 1024.
  IndexedImage sheet;
  /// The game draws nothing in a palette that a file lacks, so they repeat up to this many.
  int leastPalettes = 16;
  /// Lets the game's "second palette" step through the palettes as well.
  bool hasSecondPalettes = false;
  std::vector<Cell> cells;
  std::vector<Sequence> sequences;  ///< The first stands in for any number that is missing.
};

/// The drawing of one cell.
struct Picture {
  std::vector<Image> colourings;  ///< One for each palette; they repeat if another has more.
  int pivotX = 0, pivotY = 0;
  va1::Blend blend = va1::kBlendDefault;
};

/// Trims, packs and quantises the pictures into the sheet. Picture n becomes cell n.
void setPictures(Animation& animation, std::span<const Picture> pictures);

/// One entry of a bank.
Bytes writeAnimation(const Animation& animation);

/// Adds it to a bank that stays loaded: to::kInterfaceBank, to::kUnitBank or to::kPropBank. The
/// Japanese one goes into the bank's Japanese twin.
void addAnimation(Job& job, const Destination& bank, const Animation& animation,
                  Language language = Language::kEnglish);

/// A whole bank, for a member of a pack.
Bytes writeBank(std::span<const Animation> animations);

}  // namespace datagen
