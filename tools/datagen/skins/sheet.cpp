/*
 * Lays out and draws the texture of one skin from a table of sprites. Each entry is expanded into
 * a run of sprites, which either stand at fixed places that the classic skin expects or, if they
 * have an id, are packed where there is room. layOutSheet() must come first, as drawSheet() only
 * renders each drawing into the area it was given. The language picks other words or drawings, but
 * not the number of sprites.
 */
#include "datagen/skins/sheet.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "datagen/core/image/atlas.h"
#include "records/ids/sprites.h"

namespace datagen {
namespace {

// Texels for each unit of a sprite's size, unless the texture gives its own "detail".
constexpr double kNewDetail = 4;
constexpr double kClassicDetail = 2;
constexpr int kGap = 2;
constexpr int kIconCell = 16;
constexpr int kIconsInRow = 16;

// The exact count lets callers take the result apart into names, and a list that is too short or
// too long fails with its place in the source.
template <std::size_t kCount>
std::array<int, kCount> numbersOf(const Toml& list) {
  const std::vector<Toml> items = list.items();
  if (items.size() != kCount) {
    fail(list.where(), format("'%s' needs %zu numbers", list.key().c_str(), kCount));
  }
  std::array<int, kCount> numbers;
  std::ranges::transform(items, numbers.begin(), &Toml::integer);
  return numbers;
}

Rect rectangleOf(const Toml& list) {
  const auto [x, y, width, height] = numbersOf<4>(list);
  return {x, y, width, height};
}

/// The values of each sprite of a run. An entry without `each` is a run of one. A list of words
/// has its Japanese in `each_ja`, which holds as many.
std::vector<Substitutions> runOf(const Toml& entry, Language language) {
  const Substitutions shared = withValues({}, entry, "values");
  if (!entry.has("each")) return {shared};
  std::vector<Substitutions> run;
  if (entry["each"].isText()) {
    // A plain text gives one sprite per byte: "AB" makes two, with n as A and then B.
    for (const char letter : entry["each"].text()) run.emplace_back(shared)["n"] = letter;
    return run;
  }
  const bool japanese = language == Language::kJapanese && entry.has("each_ja");
  // Checked in both languages. The ids of a run count up from the first, so lists of equal length
  // give a sprite the same id in each language.
  if (entry.has("each_ja") && entry["each_ja"].items().size() != entry["each"].items().size()) {
    fail(entry["each_ja"].where(), "each_ja must have as many as each");
  }
  for (const Toml& item : entry.itemsOf(japanese ? "each_ja" : "each")) {
    Substitutions& values = run.emplace_back(shared);
    if (item.isText()) {
      values["n"] = item.text();
    } else {
      // A table sets several values at once, replacing shared ones of the same name.
      for (const Toml& value : item.items()) values[value.key()] = value.text();
    }
  }
  return run;
}

/// The table number of an entry's first sprite in a skin, or 0.
int firstIdOf(const Toml& entry, Skin skin) {
  if (skin == Skin::kClassic) return entry.idOr("classic", "classic_sprite", 0);
  if (entry.has("icon")) return sprite::kItemIcon + entry["icon"].integer();
  return entry.idOr("id", "sprite", 0);
}

/// The texels that the classic skin's code reads for sprite `index` of a run; empty for none.
Rect fixedAreaOf(const Toml& entry, int index) {
  if (entry.has("at")) {
    Rect area = rectangleOf(entry["at"]);
    const int rows = entry.integerOr("rows", 1);
    // Fills a column from top to bottom before moving right. With 3 rows, sprite 4 is one column
    // across and one row down; with the default of 1 row the run goes straight across.
    area.x += index / rows * area.width;
    area.y += index % rows * area.height;
    return area;
  }
  if (!entry.has("icon")) return {};
  const int code = entry["icon"].integer();
  // Icon 35 is in column 3 of row 2, so its cell starts at 48, 32.
  return {code % kIconsInRow * kIconCell, code / kIconsInRow * kIconCell, kIconCell, kIconCell};
}

void addSprites(SpriteSheet& sheet, const Toml& source, const Toml& entry, Skin skin, double detail,
                Language language) {
  entry.allowOnly({"id", "classic", "icon", "at", "rows", "size", "canvas", "each", "each_ja",
                   "values", "draw", "draw_ja"});
  const auto [width, height] = numbersOf<2>((entry.has("size") ? entry : source)["size"]);
  // The canvas is the space that the drawing's coordinates use, while the size decides the texels.
  const auto canvas =
      entry.has("canvas") ? numbersOf<2>(entry["canvas"]) : std::array{width, height};
  const int firstId = firstIdOf(entry, skin);
  const bool japanese = language == Language::kJapanese;
  for (int index = 0; const Substitutions& values : runOf(entry, language)) {
    PlacedSprite sprite{
        .id = firstId == 0 ? 0 : firstId + index,
        .area = skin == Skin::kClassic ? fixedAreaOf(entry, index) : Rect{},
        .width = 1.0 * canvas[0],
        .height = 1.0 * canvas[1],
        .drawing = entry[japanese && entry.has("draw_ja") ? "draw_ja" : "draw"].text(),
        .values = values,
        .where = entry.where()};
    // A sprite with an id gets its area from its size, plus one texel of rim on each side: 10
    // units at detail 4 take 42 texels. A fixed size from the table is overwritten, and
    // packSprites() sets the position.
    if (sprite.id != 0) {
      sprite.hasRim = true;
      sprite.area.width = std::lround(width * detail) + 2;
      sprite.area.height = std::lround(height * detail) + 2;
    }
    // With neither an id nor a fixed place, the entry has no sprite in this skin.
    if (sprite.area.width != 0) sheet.sprites.push_back(std::move(sprite));
    ++index;
  }
}

/// Finds the table's sprites a place within `room`, and tells how much of its height they took.
int packSprites(SpriteSheet& sheet, const Rect& room) {
  // Shelves waste less room when the tallest come first. The stable sort keeps sprites of equal
  // height in the order of the source, so the same source gives the same layout.
  std::ranges::stable_sort(sheet.sprites, std::greater{},
                           [](const PlacedSprite& sprite) { return sprite.area.height; });
  ShelfPacker packer(room.width, room.height, kGap);
  for (PlacedSprite& sprite : sheet.sprites) {
    // Sprites with fixed places stay where they are. The packer does not know of them, so `room`
    // has to lie clear of their areas.
    if (sprite.id == 0) continue;
    if (!packer.place(sprite.area)) fail(sprite.where, "its texture has no room left for it");
    sprite.area.x += room.x;
    sprite.area.y += room.y;
  }
  return packer.usedHeight();
}

/// The renderer misplaces centred text under an uneven scale, so the pixels are stretched instead.
Image stretched(const Svg& svg, int width, int height) {
  // Renders at the larger of the two scales, so the resize only ever shrinks. A 10 by 10 drawing
  // for 40 by 20 texels is rendered at 40 by 40 and then squeezed.
  const Image even = svg.render(std::max(width / svg.width(), height / svg.height()));
  return even.width() == width && even.height() == height ? even : even.resized(width, height);
}

// Repeats the outermost pixels, so that a blended read at the sprite's edge meets its own colour
// and not the gap. A row of pixels 0, 1, 2 becomes 0, 0, 1, 2, 2.
Image withRim(const Image& picture) {
  Image result(picture.width() + 2, picture.height() + 2);
  for (int y = 0; y < result.height(); ++y) {
    for (int x = 0; x < result.width(); ++x) {
      result.at(x, y) = picture.at(std::clamp(x - 1, 0, picture.width() - 1),
                                   std::clamp(y - 1, 0, picture.height() - 1));
    }
  }
  return result;
}

}  // namespace

Substitutions withValues(Substitutions values, const Toml& table, std::string_view key) {
  // The table wins over values passed in under the same name.
  for (const Toml& value : table.itemsOf(key)) values[value.key()] = value.text();
  return values;
}

SpriteSheet layOutSheet(const Toml& source, Skin skin, Language language) {
  const bool isNew = skin == Skin::kNew;
  const Toml texture = source[isNew ? "new" : "classic"];
  const double detail = texture.numberOr("detail", isNew ? kNewDetail : kClassicDetail);
  SpriteSheet sheet;
  for (const Toml& entry : source.itemsOf("sprites")) {
    addSprites(sheet, source, entry, skin, detail, language);
  }
  if (isNew) {
    sheet.width = texture.integerOr("width", kLargestTexture);
    // Packs into the greatest height allowed, then picks the texture's height by what was used.
    sheet.height = textureSizeFor(packSprites(sheet, {0, 0, sheet.width, kLargestTexture}));
    return sheet;
  }
  const auto [width, height] = numbersOf<2>(texture["size"]);
  sheet.width = width;
  sheet.height = height;
  // Without a "room" the space is empty, which is enough for a sheet whose sprites all have fixed
  // places.
  packSprites(sheet, texture.has("room") ? rectangleOf(texture["room"]) : Rect{});
  return sheet;
}

Image drawSheet(const SpriteSheet& sheet, const Substitutions& values) {
  Image image(sheet.width, sheet.height);
  for (const PlacedSprite& sprite : sheet.sprites) {
    Substitutions all = sprite.values;
    // insert() leaves names that exist alone, so a sprite's own values win over those for the
    // whole sheet.
    all.insert(values.begin(), values.end());
    const Svg svg = Svg::ofElements(sprite.width, sprite.height, sprite.drawing, sprite.where, all);
    const Rect& area = sprite.area;
    // The area includes the rim, so the drawing itself gets two texels less each way.
    image.draw(sprite.hasRim ? withRim(stretched(svg, area.width - 2, area.height - 2))
                             : stretched(svg, area.width, area.height),
               area.x, area.y);
  }
  return image;
}

}  // namespace datagen
