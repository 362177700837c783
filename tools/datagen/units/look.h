// How one family of units looks: an entry of data/units/looks/, with its parts put together.
// Lengths are screen units (40 to a map cell) from between the feet. Every look faces left.
#pragma once

#include <array>

#include "datagen/units/drawing.h"

namespace datagen {

/// What a part can add to. Limbs are drawn about their own joint.
enum Slot { kBehind, kLeg, kBody, kArm, kOffHand, kNape, kHead, kHat, kSlotCount };

enum Side { kFront, kBack, kSideCount };

struct Point {
  double x = 0, y = 0;
};

/// Where a figure bends, and how freely.
struct Build {
  Point neck{0, -22};
  Point tail{0, -22};  ///< What is behind the body swings about this.
  Point shoulder{-6, -19}, offShoulder{6, -19};
  Point hip{-3, -9}, offHip{3, -9};
  double swing = 1;   ///< The share of each arm movement that it makes.
  double bounce = 1;  ///< Likewise for bobbing.
  bool armsBehind = false;
};

/// The sources that all looks share.
struct Wardrobe {
  Paints paints;
  std::vector<std::string> tierTrims;
  Parts parts;
  std::map<std::string, Toml> looks;
  std::vector<Toml> moods;

  static Wardrobe load();
};

struct Look {
  int id = 0;
  bool isPerson = true;  ///< Fits the shared humanoid rig.
  Build build;
  std::array<std::array<Drawing, kSlotCount>, kSideCount> slots;
  std::map<std::string, Drawing> faces;  ///< By mood.
  std::vector<Paints> palettes;
  View faceView{}, bustView{};

  /// The whole head. The mood shows only from the front.
  Drawing head(Side side, const std::string& mood) const;
  Drawing offArm(Side side) const;
};

Look loadLook(const Toml& entry, const Wardrobe& wardrobe);

/// The paints with those of a table laid over them.
Paints repainted(Paints paints, const std::vector<Toml>& entries);

}  // namespace datagen
