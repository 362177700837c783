/*
 * Reads animations from TOML sources and plans the jobs that build them. planAnimations groups the
 * sources by id, and each job hands its group to loadAnimation, where one SourceReader per source
 * adds to a shared list of pictures and returns sequences that refer to them by index. Only when
 * all sources are read are the pictures packed into the sheet. Positions are scaled from screen
 * units to texels by the source's detail, and the root layer of each sequence scales them back.
 * The result goes into the interface bank or a pack member.
 */
#include "datagen/animations/animations.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "datagen/animations/preview.h"
#include "datagen/core/image/svg.h"
#include "datagen/core/source/checks.h"
#include "datagen/core/source/languages.h"
#include "datagen/core/source/sources.h"
#include "datagen/core/writers/lzss.h"

namespace datagen {
namespace {

constexpr double kDefaultDetail = 2;
constexpr int kDefaultLength = 60;

template <typename Value>
Value choose(const std::string& word, const std::map<std::string, Value>& choices,
             const Where& where) {
  const auto found = choices.find(word);
  if (found == choices.end()) fail(where, "'" + word + "' has no meaning here");
  return found->second;
}

va1::Control controlNamed(const std::string& word, const Where& where) {
  return choose<va1::Control>(word,
                              {{"loop_start", va1::kLoopStart},
                               {"loop", va1::kLoopBack},
                               {"loop_until_skip", va1::kLoopUntilSkip},
                               {"hold_until_skip", va1::kHoldUntilSkip},
                               {"hold", va1::kEnd}},
                              where);
}

/// The items of an array, or the one value that stands in its place.
std::vector<Toml> oneOrMany(const Toml& value) {
  return value.isArray() ? value.items() : std::vector{value};
}

/// A value whose key ends in _ja takes the place of its namesake in the Japanese pictures.
void addValues(Substitutions& values, const std::vector<Toml>& entries, Language language) {
  for (const Toml& entry : entries) {
    if (!entry.key().ends_with(kJapaneseSuffix)) values[entry.key()] = entry.text();
  }
  if (language != Language::kJapanese) return;
  for (const Toml& entry : entries) {
    const std::string& key = entry.key();
    if (key.ends_with(kJapaneseSuffix)) {
      values[key.substr(0, key.size() - kJapaneseSuffix.size())] = entry.text();
    }
  }
}

/// Whether any value of the source is given in Japanese.
bool hasJapanese(const Toml& table) {
  if (!table.isTable() && !table.isArray()) return false;
  return std::ranges::any_of(table.items(), [](const Toml& item) {
    return item.key().ends_with(kJapaneseSuffix) || hasJapanese(item);
  });
}

/// Reads one source into an animation that other sources may share.
class SourceReader {
 public:
  SourceReader(const Toml& source, std::vector<Picture>& pictures, Language language)
      : source_(source), language_(language), detail_(source.numberOr("detail", kDefaultDetail)) {
    source.allowOnly({"id", "pack", "detail", "values", "palettes", "pictures", "sequence"});
    for (const Toml& picture : source.itemsOf("pictures")) {
      // The index is taken before the picture is added and counts those of earlier sources, so it
      // holds for the whole animation. The names belong to this reader alone, and two sources may
      // use the same one.
      cells_[picture.key()] = pictures.size();
      pictures.push_back(readPicture(picture));
    }
  }

  Sequence readSequence(const Toml& entry) const {
    entry.allowOnly({"number", "length", "end", "controls", "layer"});
    Sequence sequence{.controls = readControls(entry)};
    for (const Toml& number : oneOrMany(entry["number"])) {
      sequence.numbers.push_back(checkRange(number.integer(), 0, INT16_MAX, number.where()));
    }
    // Undoes the enlargement of pictures and positions. With a detail of 2, x = 10 is stored as 20
    // texels, and the root's scale of 0.5 brings it back to 10.
    sequence.root.keys = {{.scaleX = 1 / detail_, .scaleY = 1 / detail_}};
    for (const Toml& layer : entry.itemsOf("layer")) {
      sequence.root.children.push_back(readLayer(layer));
    }
    return sequence;
  }

 private:
  // Width and height go in as the size of inline elements and come out as the size of the drawing,
  // which for an SVG file is known only after loading. Values are added from the general to the
  // particular: the source's, the picture's, then the palette's.
  Image draw(const Toml& entry, const std::vector<Toml>& palette, double& width,
             double& height) const {
    Substitutions values;
    addValues(values, source_.itemsOf("values"), language_);
    addValues(values, entry.itemsOf("values"), language_);
    addValues(values, palette, language_);
    const Svg svg = entry.has("svg") ? Svg::load(entry["svg"].text(), values)
                                     : Svg::ofElements(width, height, entry["draw"].text(),
                                                       entry.where(), values);
    width = svg.width();
    height = svg.height();
    return svg.render(detail_, entry.textOr("element", ""));
  }

  static std::pair<double, double> readPair(const Toml& pair) {
    const std::vector<Toml> items = pair.items();
    if (items.size() != 2) fail(pair.where(), "'" + pair.key() + "' needs two numbers");
    return {items[0].number(), items[1].number()};
  }

  Picture readPicture(const Toml& entry) const {
    entry.allowOnly({"svg", "element", "draw", "size", "pivot", "blend", "values"});
    auto [width, height] = entry.has("svg") ? std::pair{0.0, 0.0} : readPair(entry["size"]);
    Picture picture;
    for (const Toml& palette : source_.itemsOf("palettes")) {
      picture.colourings.push_back(draw(entry, palette.items(), width, height));
    }
    // Without palettes the picture is still drawn once, with no palette values.
    if (picture.colourings.empty()) picture.colourings.push_back(draw(entry, {}, width, height));

    // Has to follow the drawing, because the size of an SVG file is 0 by 0 until draw() sets it.
    // The default pivot is the centre.
    const auto [x, y] =
        entry.has("pivot") ? readPair(entry["pivot"]) : std::pair{width / 2, height / 2};
    picture.pivotX = std::lround(x * detail_);
    picture.pivotY = std::lround(y * detail_);
    picture.blend = choose<va1::Blend>(
        entry.textOr("blend", "alpha"),
        {{"alpha", va1::kBlendDefault}, {"add", va1::kBlendAdd}, {"subtract", va1::kBlendSubtract}},
        entry.where());
    return picture;
  }

  // An empty name means no cell, so a key can hide the picture that earlier keys showed.
  int cellNamed(const Toml& name) const {
    return name.text().empty() ? kNoCell : choose(name.text(), cells_, name.where());
  }

  /// What a key does not mention stays as it was.
  void applyKey(Key& key, const Toml& entry) const {
    entry.allowOnly({"frame", "picture", "x", "y", "scale", "scale_x", "scale_y", "angle", "alpha",
                     "tint", "step"});
    // Unlike the placement and tint, the frame is not carried over: a key without one is at 0,
    // which readLayer accepts only for the first key.
    key.frame = entry.integerOr("frame", 0);
    if (entry.has("picture")) key.cell = cellNamed(entry["picture"]);
    // The key holds texels and the source gives screen units, so the old value is divided before
    // it serves as the default. With a detail of 2, x = 30 is kept as 60.
    key.x = entry.numberOr("x", key.x / detail_) * detail_;
    key.y = entry.numberOr("y", key.y / detail_) * detail_;
    // The axis's own scale comes first, then the common one, then the previous key's.
    key.scaleX = entry.numberOr("scale_x", entry.numberOr("scale", key.scaleX));
    key.scaleY = entry.numberOr("scale_y", entry.numberOr("scale", key.scaleY));
    key.angle = entry.numberOr("angle", key.angle);
    // Read before the tint, which replaces all four channels. A key with a new tint but no alpha
    // therefore keeps the old opacity, and any alpha in the tint itself is dropped. An alpha of
    // 0.5 becomes 128.
    const double alpha = entry.numberOr("alpha", key.tint.a / 255.0);
    if (entry.has("tint")) key.tint = parseColour(entry["tint"].text(), entry.where());
    key.tint.a = checkRange(std::lround(alpha * 255), 0, 255, entry.where());
    // Not carried over either: a key glides unless it asks for a step itself.
    key.glides = !entry.booleanOr("step", false);
  }

  Layer readLayer(const Toml& entry) const {
    entry.allowOnly({"picture", "keys", "layer"});
    Layer layer;
    // One key serves the whole loop, and each copy pushed keeps the values set so far. The layer's
    // picture is where it starts.
    Key key;
    if (entry.has("picture")) key.cell = cellNamed(entry["picture"]);
    for (const Toml& keyEntry : entry.itemsOf("keys")) {
      applyKey(key, keyEntry);
      if (!layer.keys.empty() && key.frame <= layer.keys.back().frame) {
        fail(keyEntry.where(), "a key must come later than the one before it");
      }
      layer.keys.push_back(key);
    }
    // A layer without keys shows its picture from frame 0 with the default placement.
    if (layer.keys.empty()) layer.keys.push_back(key);
    for (const Toml& child : entry.itemsOf("layer")) layer.children.push_back(readLayer(child));
    return layer;
  }

  Toml source_;
  Language language_;
  double detail_;  // Texels for each screen unit.
  std::map<std::string, int> cells_;
};

/// Three moments of every sequence.
void addSheet(const Job& job, const Animation& animation) {
  constexpr Rect kScreen{-240, -136, 480, 272};
  constexpr double kZoom = 2;
  const Image sheet = animation.sheet.expanded();
  std::vector<Image> frames;
  for (const Sequence& sequence : animation.sequences) {
    for (const int quarter : {1, 2, 3}) {
      // Relies on readControls, which puts the end last. An end at 60 gives frames 15, 30 and 45;
      // a loop of 60 ends at 59 and gives 14, 29 and 44.
      const int frame = sequence.controls.back().frame * quarter / 4;
      const Image screen = previewFrame(animation, sheet, sequence, frame, kScreen, kZoom);
      frames.push_back(screen.cropped(screen.visibleArea()));
    }
  }
  job.sheet(format("animation%d", animation.id), frames);
}

void buildAnimation(Job& job, const std::vector<Toml>& sources, Language language) {
  const Animation animation = loadAnimation(sources, language);
  // Only the first source's pack counts when several share an id.
  const std::string member = sources.front().textOr("pack", "");
  if (member.empty()) {
    addAnimation(job, to::kInterfaceBank, animation, language);
  } else if (member.ends_with(".lzs")) {
    job.add(language, to::kAnmPack, member, writeLzsFile(writeBank(std::span(&animation, 1))));
  } else {
    job.add(language, to::kAnmPack, member, writeBank(std::span(&animation, 1)));
  }
  if (job.wantsSheets() && language == Language::kEnglish) addSheet(job, animation);
}

}  // namespace

std::vector<ControlKey> readControls(const Toml& sequence) {
  std::vector<ControlKey> controls;
  for (const Toml& control : sequence.itemsOf("controls")) {
    control.allowOnly({"frame", "kind"});
    controls.push_back({static_cast<int>(control["frame"].integer()),
                        controlNamed(control["kind"].text(), control.where())});
  }
  const int length = sequence.integerOr("length", kDefaultLength);
  const va1::Control end = controlNamed(sequence.textOr("end", "loop"), sequence.where());
  // A loop's last frame is the one before it would repeat its first.
  controls.push_back({end == va1::kLoopBack ? length - 1 : length, end});
  return controls;
}

// Needs at least one source, since the first gives the id.
Animation loadAnimation(std::span<const Toml> sources, Language language) {
  Animation animation{.id = sources.front()["id"].id("anm")};
  std::vector<Picture> pictures;
  // Shared by all the sources, so numbers are claimed across the whole animation.
  UniqueIds numbers("sequence");
  for (const Toml& source : sources) {
    const SourceReader reader(source, pictures, language);
    for (const Toml& entry : source.itemsOf("sequence")) {
      const Sequence& sequence = animation.sequences.emplace_back(reader.readSequence(entry));
      for (const int number : sequence.numbers) numbers.claim(number, entry.where());
    }
  }
  // Compares the lists of numbers item by item, as they were written: 3, 9 comes before 4, but 9,
  // 3 comes after it. The sequence that ends up first is the one that stands in for missing
  // numbers.
  std::ranges::stable_sort(animation.sequences, {}, &Sequence::numbers);
  // Has to wait for the last source, because the cells that the keys refer to are positions in the
  // full list.
  setPictures(animation, pictures);
  return animation;
}

void planAnimations(Plan& plan) {
  std::map<int, std::vector<Toml>> sourcesById;
  constexpr std::string_view kWords[] = {"word", "words"};
  for (const std::string& path : listSources("animations", ".toml")) {
    const Toml source = Toml::load(path);
    checkJapaneseKeys(source, kWords);
    sourcesById[source["id"].id("anm")].push_back(source);
  }
  // Pictures with words in Japanese make a Japanese twin of the animation.
  for (const auto& [id, sources] : sourcesById) {
    std::string key;
    // Every source of the id goes into the key, so a change to the fingerprint of any one changes
    // the key of both jobs.
    for (const Toml& source : sources) key += source.fingerprint();
    plan.job(std::to_string(id), key,
             [sources = sources](Job& job) { buildAnimation(job, sources, Language::kEnglish); });
    if (std::ranges::any_of(sources, hasJapanese)) {
      plan.job(std::to_string(id) + "_ja", key, [sources = sources](Job& job) {
        buildAnimation(job, sources, Language::kJapanese);
      });
    }
  }
}

}  // namespace datagen
