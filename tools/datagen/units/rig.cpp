/*
 * Turns the table of actions into sequences for any set of unit cells. Each action's poses are
 * read and eased, then an Animator builds a tree of layers from them, once from the front and once
 * from behind. A layer has one key for each pose, in the same order, so key and pose indices
 * agree. Lengths below the root are in texels, and the root scales them back to screen units.
 */
#include "datagen/units/rig.h"

#include <algorithm>
#include <cmath>

#include "datagen/animations/animations.h"

namespace datagen {
namespace {

constexpr int kBodyGroup = 1;
constexpr int kFacingsPerAction = 10;

/// Facing codes follow the numeric keypad; those to the right are drawn by mirroring.
const std::vector<int> kFacingCodes[kSideCount] = {{1, 2, 3, 4}, {7, 8}};

// A group through which the game supplies a held weapon. Each one becomes a layer of its own on
// the arm.
struct WeaponGroup {
  int id;
  bool followsArm;  ///< Points along the arm rather than where the wrist turns it.
};
constexpr WeaponGroup kWeaponGroups[] = {{10, true}, {11, false}, {12, false}, {13, true},
                                         {14, true}, {15, false}, {16, false}};
// From the shoulder to the grip, in screen units.
constexpr double kArmLength = 8.5;
// Weapons are drawn pointing up from the grip and arms hanging down from the shoulder, so half a
// turn lines them up.
constexpr double kAlongArm = 180;

/// A figure at one frame. Limbs swing forward with a positive angle.
struct Pose {
  // The defaults are the standing pose. A channel that an entry leaves out returns to them rather
  // than keeping the value of the pose before.
  int frame = 0;
  bool hurt = false;
  double x = 0, y = 0, lean = 0, width = 1, height = 1, alpha = 1;
  double bob = 0, head = 0, tail = 0;
  double arm = 22, offArm = -18, leg = 0, offLeg = 0;
  double weapon = -38;  ///< From upright, whatever the arm does.
};

// Used both to read poses and to ease them. A new number in Pose needs a line here, or entries
// can't set it and eased poses don't blend it.
constexpr std::pair<const char*, double Pose::*> kChannels[] = {{"x", &Pose::x},
                                                                {"y", &Pose::y},
                                                                {"lean", &Pose::lean},
                                                                {"width", &Pose::width},
                                                                {"height", &Pose::height},
                                                                {"alpha", &Pose::alpha},
                                                                {"bob", &Pose::bob},
                                                                {"head", &Pose::head},
                                                                {"tail", &Pose::tail},
                                                                {"arm", &Pose::arm},
                                                                {"off_arm", &Pose::offArm},
                                                                {"leg", &Pose::leg},
                                                                {"off_leg", &Pose::offLeg},
                                                                {"weapon", &Pose::weapon}};

Pose readPose(const Toml& entry) {
  Pose pose{static_cast<int>(entry.integerOr("frame", 0)), entry.booleanOr("hurt", false)};
  for (const Toml& value : entry.items()) {
    // Already read above, as these two are not channels of type double.
    if (value.key() == "frame" || value.key() == "hurt") continue;
    const auto channel =
        std::ranges::find_if(kChannels, [&](const auto& c) { return value.key() == c.first; });
    if (channel == std::end(kChannels)) fail(value.where(), "a pose has no '" + value.key() + "'");
    // `->` binds before `.*`, so this takes the member pointer from the table and then writes that
    // member of the pose.
    pose.*channel->second = value.number();
  }
  return pose;
}

/// The game glides at a steady pace, so a long move gets two more poses that ease it in and out.
std::vector<Pose> readEasedPoses(const Toml& action) {
  constexpr int kShortestEased = 10;
  std::vector<Pose> poses;
  for (const Toml& entry : action["poses"].items()) {
    const Pose to = readPose(entry);
    // From frame 0 to 20, poses are added at 5 and 15. If x goes from 0 to 100 it is 14 and 86
    // there: slow in the outer quarters, faster between. With a gap of 10 the frames round to 3
    // and 8, so they stay distinct.
    if (!poses.empty() && to.frame - poses.back().frame >= kShortestEased) {
      // A copy, because emplace_back() below may move the poses in memory and changes which one is
      // last.
      const Pose from = poses.back();
      for (const auto& [time, progress] : {std::pair{0.25, 0.14}, std::pair{0.75, 0.86}}) {
        // Starts as a copy of `from`, so `hurt` doesn't change until the next pose proper.
        Pose& between = poses.emplace_back(from);
        between.frame = std::lround(std::lerp(from.frame, to.frame, time));
        for (const auto& [name, channel] : kChannels) {
          between.*channel = std::lerp(from.*channel, to.*channel, progress);
        }
      }
    }
    poses.push_back(to);
  }
  return poses;
}

// Keeps views of the poses and cells and a reference to the build, which must all outlive it. The
// layers that it returns own their keys.
class Animator {
 public:
  Animator(std::span<const Pose> poses, const Build& build, std::span<const Cell> cells,
           Dressing dressing)
      : poses_(poses), build_(build), cells_(cells), dressing_(dressing) {}

  Layer figure(Side side) const {
    const Layer behind = bone(kBehindCell + int{side}, build_.tail, &Pose::tail);
    const Layer body = bone(kBodyCell + int{side}, build_.hip, nullptr);
    const Layer leg = bone(kLegCell, build_.hip, &Pose::leg);
    const Layer offLeg = bone(kLegCell, build_.offHip, &Pose::offLeg);
    const Layer offArm = bone(kOffArmCell, build_.offShoulder, &Pose::offArm);
    const Layer arm = weaponArm();
    const Layer face = head(side);

    // Children are listed from the hindmost to the foremost. From behind, the arms therefore come
    // first and what hangs on the back covers the body.
    Layer root = wholeFigure();
    if (side == kBack) {
      root.children = {arm, offArm, leg, offLeg, body, behind, face};
    } else if (build_.armsBehind) {
      root.children = {behind, arm, offArm, leg, offLeg, body, face};
    } else {
      root.children = {behind, leg, offLeg, body, face, offArm, arm};
    }
    // Drops parts that the unit doesn't have. The first key stands for the whole layer, so an
    // action needs at least one pose.
    std::erase_if(root.children,
                  [&](const Layer& layer) { return cells_[layer.keys[0].cell].area.width == 0; });
    return root;
  }

 private:
  Layer wholeFigure() const {
    Layer layer;
    for (const Pose& pose : poses_) {
      // Cells have kUnitDetail texels to the unit, so a width of 1 becomes a scale of 1/3. The
      // offsets here lie outside that scale and stay in screen units. Alpha must be from 0 to 1 to
      // fit the byte.
      layer.keys.push_back({.frame = pose.frame,
                            .x = pose.x,
                            .y = pose.y,
                            .scaleX = pose.width / kUnitDetail,
                            .scaleY = pose.height / kUnitDetail,
                            .angle = pose.lean,
                            .tint = {255, 255, 255, static_cast<std::uint8_t>(pose.alpha * 255)}});
    }
    return layer;
  }

  // One part that turns about its joint. A null angle keeps it from turning by itself, as with the
  // body.
  Layer bone(int cell, Point joint, double Pose::*angle) const {
    const bool isArm = cell == kArmCell || cell == kOffArmCell;
    // Only arms heed `swing`; head, tail and legs turn by the full angle.
    const double swing = isArm ? build_.swing : 1;
    // Legs stay on the ground, unless the figure floats.
    const double bounce = cell == kLegCell && build_.bounce <= 1 ? 0 : build_.bounce;
    Layer layer{.source = dressing_ == Dressing::kGroups ? va1::groupSource(kBodyGroup) : 0};
    for (const Pose& pose : poses_) {
      // The joint is scaled up to texels to offset the root's 1/3. A build with a bounce of 0 is
      // rigid: its parts neither bob nor turn, and only the root moves it.
      layer.keys.push_back({.frame = pose.frame,
                            .cell = cell,
                            .x = joint.x * kUnitDetail,
                            .y = (joint.y + pose.bob * bounce) * kUnitDetail,
                            .angle = angle && build_.bounce > 0 ? pose.*angle * swing : 0});
    }
    return layer;
  }

  Layer head(Side side) const {
    Layer layer = bone(kHeadCell + int{side}, build_.neck, &Pose::head);
    for (std::size_t i = 0; i < poses_.size(); ++i) {
      // There is no hurt head from behind, so that side keeps its usual cell.
      if (side == kFront && poses_[i].hurt) layer.keys[i].cell = kHurtHeadCell;
    }
    return layer;
  }

  Layer weaponArm() const {
    Layer arm = bone(kArmCell, build_.shoulder, &Pose::arm);
    // Units with their own art carry no weapon layers.
    if (dressing_ != Dressing::kGroups) return arm;
    for (const auto& [id, followsArm] : kWeaponGroups) {
      // A child of the arm, so it inherits the arm's place and angle.
      Layer& weapon = arm.children.emplace_back(Layer{.source = va1::groupSource(id)});
      for (const Pose& pose : poses_) {
        // Taking away the arm's angle cancels what is inherited: with the weapon at -38 and the
        // arm at 22, the layer turns by -60 and ends at -38. That holds for a `swing` of 1, as in
        // the default Build of the shared rig.
        weapon.keys.push_back({.frame = pose.frame,
                               .cell = kWeaponCell,
                               .y = kArmLength * kUnitDetail,
                               .angle = followsArm ? kAlongArm : pose.weapon - pose.arm});
      }
    }
    return arm;
  }

  std::span<const Pose> poses_;
  const Build& build_;
  std::span<const Cell> cells_;
  Dressing dressing_;
};

std::vector<int> sequenceNumbers(const Toml& action, Side side) {
  std::vector<int> numbers;
  for (const Toml& number : action.itemsOf("numbers")) {
    for (const int code : kFacingCodes[side]) {
      // Number 2 gives 21 to 24 for the front and 27 and 28 for the back.
      numbers.push_back(number.integer() * kFacingsPerAction + code);
    }
  }
  // A single sequence without facings, which is seen from the front.
  if (side == kFront && action.has("sequence")) numbers.push_back(action["sequence"].integer());
  return numbers;
}

}  // namespace

std::vector<Sequence> rigSequences(const Toml& actions, const Build& build,
                                   std::span<const Cell> cells, Dressing dressing) {
  std::vector<Sequence> sequences;
  for (const Toml& action : actions.items()) {
    // A misspelt key stops the build instead of being passed over.
    action.allowOnly({"numbers", "sequence", "length", "end", "controls", "poses"});
    const std::vector<Pose> poses = readEasedPoses(action);
    const Animator animator(poses, build, cells, dressing);
    for (const Side side : {kFront, kBack}) {
      std::vector<int> numbers = sequenceNumbers(action, side);
      // An action that has only "sequence" gets nothing from behind.
      if (numbers.empty()) continue;
      sequences.push_back({std::move(numbers), readControls(action), animator.figure(side)});
    }
  }
  return sequences;
}

}  // namespace datagen
