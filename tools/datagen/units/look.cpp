/*
 * Turns one entry of the looks table into a Look. Wardrobe::load() reads the shared sources once,
 * and loadLook() gives each entry a Dresser of its own, which gathers settings and shapes in its
 * fields. The entry's model or the defaults come first, then its parts, then its own shapes, so
 * later sources lie in front or override. Faces and palettes come last, since they need the final
 * eyes, face position and paints.
 */
#include "datagen/units/look.h"

#include <algorithm>

#include "datagen/core/source/sources.h"

namespace datagen {
namespace {

// Indexed by Slot, so the order must match that enum.
constexpr const char* kSlotNames[kSlotCount] = {"behind",   "leg",  "body", "arm",
                                                "off_hand", "nape", "head", "hat"};
constexpr const char* kSideSuffixes[kSideCount] = {"_front", "_back"};
// checkKeys() rejects whatever is neither here nor a slot name, so a new setting must be listed
// before an entry can use it.
constexpr const char* kSettings[] = {
    "id",     "like",        "creature", "parts",        "main",           "paints",    "tiers",
    "eyes",   "face",        "mouth",    "portrait",     "neck",           "tail",      "shoulders",
    "hips",   "swing",       "bounce",   "bust",         "moods",          "bust_view", "pack",
    "ranked", "arms_behind", "shapes",   "turned_grips", "finale_doubles", "cut_in"};
// Height over width of a bust. The default width of 45 gives a height of about 52.7.
constexpr double kBustAspect = 206.0 / 176;

std::map<std::string, Toml> loadEntries(const std::string& folder) {
  std::map<std::string, Toml> entries;
  for (const std::string& path : listSources(folder, ".toml")) {
    for (const Toml& entry : Toml::load(path).items()) {
      // Keys must be unique across the whole folder, not just within one file: emplace() leaves
      // the first entry in place and reports the second.
      if (!entries.emplace(entry.key(), entry).second) {
        fail(entry.where(), "'" + entry.key() + "' is already defined");
      }
    }
  }
  return entries;
}

void checkKeys(const Toml& entry) {
  for (const Toml& value : entry.items()) {
    std::string key = value.key();
    for (const std::string_view suffix : kSideSuffixes) {
      // "arm_back" is checked as "arm", while the message below still shows the key as it was
      // written.
      if (key.ends_with(suffix)) key.resize(key.size() - suffix.size());
    }
    if (std::ranges::count(kSlotNames, key) + std::ranges::count(kSettings, key) == 0) {
      fail(value.where(), "'" + value.key() + "' has no meaning here");
    }
  }
}

// An absent key leaves the targets alone, so defaults or the model's values survive. The count is
// spelled out in each call because it can't be deduced from a braced list.
template <std::size_t kCount>
void readNumbers(const Toml& entry, const char* key, const std::array<double*, kCount>& targets) {
  if (!entry.has(key)) return;
  const std::vector<Toml> items = entry[key].items();
  if (items.size() != kCount)
    fail(entry[key].where(), format("'%s' needs %zu numbers", key, kCount));
  for (std::size_t i = 0; i < kCount; ++i) *targets[i] = items[i].number();
}

const Toml& named(const std::map<std::string, Toml>& entries, const std::string& name,
                  const Where& where) {
  if (!entries.contains(name)) fail(where, "there is no '" + name + "'");
  return entries.at(name);
}

// Serves for one look only, since dress() moves the result out.
class Dresser {
 public:
  explicit Dresser(const Wardrobe& wardrobe) : wardrobe_(wardrobe), paints_(wardrobe.paints) {}

  Look dress(const Toml& entry) {
    look_.id = entry.integerOr("id", 0);
    apply(entry);
    drawFaces(entry.where());
    mixPalettes(entry);
    // A width of 0 means that no portrait was given. The default face at (-2.3, -29.5) then yields
    // a view from (-17.3, -50.5), 34 wide. This waits for apply(), which may move the face.
    if (look_.faceView.width == 0) look_.faceView = {face_.x - 15, face_.y - 21, 34};
    look_.faceView.height = look_.faceView.width;
    look_.bustView.height = look_.bustView.width * kBustAspect;
    // A field isn't moved by a plain return, so without std::move all the drawings would be
    // copied.
    return std::move(look_);
  }

 private:
  void apply(const Toml& entry) {
    if (entry.has("like")) {
      const Toml& model = named(wardrobe_.looks, entry["like"].text(), entry.where());
      // Likeness goes one level deep, which also rules out entries that refer to each other in a
      // circle.
      if (model.has("like")) fail(entry.where(), "'" + model.key() + "' is itself like another");
      apply(model);
    } else {
      // Runs once per look, for the entry at the root of the likeness. An entry that is like
      // another therefore takes over whether it is a creature.
      look_.isPerson = !entry.booleanOr("creature", false);
      look_.bustView = {-23, -58, 45};
      eyes_ = look_.isPerson ? "bright_eyes" : "bead_eyes";
      // Worn before any other part, so the shapes of "person" are hindmost in their slots.
      if (look_.isPerson) wear("person", entry.where());
    }
    for (const Toml& part : entry.itemsOf("parts")) wear(part.text(), part.where());
    addSlots(entry, "cloth");
    // Shapes hold paint names rather than colours, so this also recolours those already added.
    paints_ = repainted(std::move(paints_), entry.itemsOf("paints"));
    eyes_ = entry.textOr("eyes", eyes_);
    hasMouth_ = entry.booleanOr("mouth", hasMouth_);
    readNumbers<3>(entry, "face", {&face_.x, &face_.y, &faceScale_});
    readNumbers<3>(entry, "portrait",
                   {&look_.faceView.x, &look_.faceView.y, &look_.faceView.width});
    readNumbers<3>(entry, "bust_view",
                   {&look_.bustView.x, &look_.bustView.y, &look_.bustView.width});
    // A person keeps the default Build, the one that makeSharedRig() uses.
    if (!look_.isPerson) readBuild(entry, look_.build);
  }

  static void readBuild(const Toml& entry, Build& b) {
    readNumbers<2>(entry, "neck", {&b.neck.x, &b.neck.y});
    readNumbers<2>(entry, "tail", {&b.tail.x, &b.tail.y});
    readNumbers<4>(entry, "shoulders",
                   {&b.shoulder.x, &b.shoulder.y, &b.offShoulder.x, &b.offShoulder.y});
    readNumbers<4>(entry, "hips", {&b.hip.x, &b.hip.y, &b.offHip.x, &b.offHip.y});
    b.swing = entry.numberOr("swing", b.swing);
    b.bounce = entry.numberOr("bounce", b.bounce);
    b.armsBehind = entry.booleanOr("arms_behind", b.armsBehind);
  }

  /// "cape", or "cape:crimson" to choose its main paint.
  void wear(const std::string& request, const Where& where) {
    // Without a colon, find() gives npos and substr(0, npos) is the whole request.
    const std::size_t colon = request.find(':');
    const Toml& part = named(wardrobe_.parts, request.substr(0, colon), where);
    addSlots(part,
             colon == request.npos ? part.textOr("main", "cloth") : request.substr(colon + 1));
  }

  void addSlots(const Toml& source, const std::string& main) {
    checkKeys(source);
    for (int side = 0; side < kSideCount; ++side) {
      for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::string name = kSlotNames[slot];
        // A plain "body" goes to both sides and "body_back" only to the back. The plain key is
        // read first, so shapes for one side lie in front of the common ones.
        for (const std::string& key : {name, name + kSideSuffixes[side]}) {
          if (source.has(key)) append(look_.slots[side][slot], draw(source[key], main));
        }
      }
    }
  }

  Drawing draw(const Toml& text, const std::string& main = "cloth") const {
    return parseDrawing(text, main, wardrobe_.parts);
  }

  void drawFaces(const Where& where) {
    const std::string placement =
        format("translate(%g %g) scale(%g)", face_.x, face_.y, faceScale_);
    for (const Toml& mood : wardrobe_.moods) {
      // The mood gets its entry even when there are no eyes to draw, so that Look::head() finds it
      // and draws an empty face.
      Drawing& face = look_.faces[mood.key()];
      if (eyes_.empty()) continue;
      // A mood's own eyes take precedence over those of the look.
      const Toml eyes =
          mood.has("eyes") ? mood["eyes"] : named(wardrobe_.parts, eyes_, where)["shapes"];
      append(face, draw(eyes), placement);
      if (mood.has("brows")) append(face, draw(mood["brows"]), placement);
      if (hasMouth_) append(face, draw(mood["mouth"]), placement);
    }
  }

  void mixPalettes(const Toml& entry) {
    look_.palettes = {paints_};
    const std::vector<std::string>& trims = wardrobe_.tierTrims;
    for (const Toml& cloth : entry.itemsOf("tiers")) {
      Paints tier = paints_;
      tier["cloth"] = cloth.text();
      // The first palette has the look's own paints, so the first tier takes trim 0. With three
      // trims, the fourth tier computes (4 - 1) % 3 and starts again at 0. Tiers need at least one
      // trim.
      tier["trim"] = trims[(look_.palettes.size() - 1) % trims.size()];
      look_.palettes.push_back(std::move(tier));
    }
  }

  const Wardrobe& wardrobe_;
  Look look_;
  Paints paints_;
  std::string eyes_;
  bool hasMouth_ = true;
  Point face_{-2.3, -29.5};
  double faceScale_ = 1;
};

}  // namespace

Paints repainted(Paints paints, const std::vector<Toml>& entries) {
  for (const Toml& entry : entries) paints[entry.key()] = entry.text();
  return paints;
}

Wardrobe Wardrobe::load() {
  const Toml colours = Toml::load("units/paints.toml");
  Wardrobe wardrobe{.paints = repainted({}, colours["paints"].items()),
                    .parts = loadEntries("units/parts"),
                    .looks = loadEntries("units/looks"),
                    .moods = Toml::load("units/moods.toml").items()};
  for (const Toml& trim : colours["tier_trims"].items()) wardrobe.tierTrims.push_back(trim.text());
  return wardrobe;
}

Drawing Look::head(Side side, const std::string& mood) const {
  Drawing drawing = slots[side][kNape];
  append(drawing, slots[side][kHead]);
  // Between head and hat, so that a hat can cover the brows. An unknown mood throws here, but from
  // behind it isn't looked up.
  if (side == kFront) append(drawing, faces.at(mood));
  append(drawing, slots[side][kHat]);
  return drawing;
}

Drawing Look::offArm(Side side) const {
  Drawing drawing;
  // A creature's arm is mirrored about its joint. What the off hand holds is not.
  append(drawing, slots[side][kArm], isPerson ? "" : "scale(-1 1)");
  append(drawing, slots[side][kOffHand]);
  return drawing;
}

Look loadLook(const Toml& entry, const Wardrobe& wardrobe) {
  return Dresser(wardrobe).dress(entry);
}

}  // namespace datagen
