/*
 * Plans the jobs that turn the skin sources into textures, a sprite table and full-screen
 * pictures. planSkins loads the shared style, then planSheet lays out each sheet once per skin and
 * language and registers a job that draws it. The one state that the sheets share is the map of
 * sprite rows, which is filled while planning and copied into the table's job, so that job is
 * planned after the last sheet. The pictures and credits pages follow and add no rows. The jobs
 * hold copies of what they draw, so they do not depend on the locals of the planning functions.
 */
#include "datagen/skins/skins.h"

#include <algorithm>

#include "datagen/core/source/sources.h"
#include "datagen/core/writers/port_table.h"
#include "datagen/core/writers/txp.h"
#include "datagen/skins/sheet.h"
#include "records/formats/txp.h"
#include "records/ids/sprites.h"

namespace datagen {
namespace {

using SpriteRows = std::map<int, stcTextureDataBase>;

constexpr int kScreenWidth = 480;
constexpr int kScreenHeight = 272;
// Against the 480 by 272 units that pages are drawn in, this is 4 times the width but only about
// 3.97 times the height, so the two shapes differ slightly.
constexpr int kCreditsWidth = 1920;
constexpr int kCreditsHeight = 1080;

/// A contact sheet of a Japanese twin is named for its English one, with this after.
std::string sheetSuffix(Language language) {
  return language == Language::kJapanese ? std::string(kJapaneseSuffix) : "";
}

const Destination& destinationNamed(const Toml& name) {
  // The table holds addresses of the shared destinations, so the reference returned below stays
  // valid after this local array is gone.
  constexpr std::pair<std::string_view, const Destination*> kDestinations[] = {
      {"start", &to::kStart},
      {"start_vm", &to::kStartVm},
      {"atlases", &to::kUiTextures},
      {"classic_pack", &to::kTxpPack},
      {"new_pack", &to::kTxpPackPc}};
  for (const auto& [word, destination] : kDestinations) {
    if (word == name.text()) return *destination;
  }
  fail(name.where(), "'" + name.text() + "' is no place for a texture");
}

void addTexture(Job& job, const Toml& texture, const Bytes& bytes,
                Language language = Language::kEnglish) {
  // One texture may belong in several places; each gets the same bytes under the same file name.
  for (const Toml& name : texture.itemsOf("to")) {
    job.add(language, destinationNamed(name), texture["file"].text(), bytes);
  }
}

/// Each colouring of a new-skin sheet is a texture of its own.
void buildNewSheet(Job& job, const Toml& texture, const SpriteSheet& sheet,
                   const Substitutions& values, Language language) {
  // The key of each entry in "files" is both the name of the texture and the key of the values
  // laid over the shared ones. An entry "blue" is written as blue.txp, with new_blue as its
  // contact sheet.
  texture.allowOnly({"files", "detail", "width", "indexed"});
  for (const Toml& file : texture.itemsOf("files")) {
    const Image image = drawSheet(sheet, withValues(values, texture["files"], file.key()));
    job.add(language, to::kUiTextures, file.key() + ".txp",
            texture.booleanOr("indexed", false) ? writeTxp(quantise(image)) : writeTxp(image));
    job.sheet("new_" + file.key() + sheetSuffix(language), image);
  }
}

/// Each colouring of a classic sheet is a palette.
void buildClassicSheet(Job& job, const Toml& texture, const SpriteSheet& sheet,
                       const Substitutions& values, Language language) {
  // The sheet is drawn once for each palette and the drawings are quantised together, so one set
  // of indices serves all the palettes in a single texture.
  texture.allowOnly({"file", "to", "size", "room", "detail", "palettes"});
  std::vector<Image> colourings;
  for (const Toml& palette : texture.itemsOf("palettes")) {
    // Each palette starts again from the shared values, so a colour set by one does not carry over
    // into the next.
    Substitutions coloured = values;
    for (const Toml& value : palette.items()) coloured[value.key()] = value.text();
    colourings.push_back(drawSheet(sheet, coloured));
  }
  // With no palettes listed, the sheet is drawn once in the shared values and still gets a
  // palette.
  if (colourings.empty()) colourings.push_back(drawSheet(sheet, values));
  const IndexedImage indexed = quantise(colourings);
  addTexture(job, texture, writeTxp(indexed), language);
  job.sheet("classic_" + stemOf(texture["file"].text()) + sheetSuffix(language),
            indexed.expanded());
}

/// A sheet with words in Japanese, a list of them or a drawing that holds some, gets a Japanese
/// twin of its textures.
bool hasJapaneseWords(const Toml& source) {
  return std::ranges::any_of(source.itemsOf("sprites"), [](const Toml& entry) {
    return entry.has("each_ja") || entry.has("draw_ja");
  });
}

void addRows(SpriteRows& rows, const SpriteSheet& sheet) {
  for (const PlacedSprite& placed : sheet.sprites) {
    // These sprites are still drawn, but have no row since the code knows their texels.
    if (placed.id == 0) continue;
    // The rows come from every sheet and both skins, so a number used twice is caught even when
    // its uses are in different sources or in the two skins of one sheet.
    if (placed.id < sprite::kFirst || placed.id > sprite::kLast || rows.contains(placed.id)) {
      fail(placed.where, format("sprite %d is taken or does not exist", placed.id));
    }
    const Rect& area = placed.area;
    rows[placed.id] = {placed.id, area.x, area.y, area.width, area.height, {}};
  }
}

// Called once for each source, ahead of the loop over skins, so a sheet that serves both skins
// defines its names once.
void defineNames(const Toml& source) {
  for (const Toml& entry : source.itemsOf("sprites")) {
    if (entry.has("icon")) defineName("icon", entry.key(), entry["icon"].integer(), entry.where());
    if (entry.key() != "plates") continue;
    if (!entry.has("each_ja")) reportUntranslated(Where{entry.where().file});
    // Plates are numbered from 1 by their place in the list: the third speaker is plate 3, and one
    // inserted before it would make it plate 4.
    for (int plate = 1; const Toml& speaker : entry.itemsOf("each")) {
      defineName("plate", speaker.text(), plate++, speaker.where());
    }
  }
}

void planSheet(Plan& plan, const std::string& path, const Toml& style, SpriteRows& rows) {
  const Toml source = Toml::load(path);
  source.allowOnly({"size", "new", "classic", "values", "sprites"});
  defineNames(source);
  for (const Skin skin : {Skin::kNew, Skin::kClassic}) {
    const std::string key = skin == Skin::kNew ? "new" : "classic";
    if (!source.has(key)) continue;
    const SpriteSheet sheet = layOutSheet(source, skin);
    // An empty sheet marks that there is no Japanese twin; the job tests for it before building
    // one.
    const SpriteSheet japanese =
        hasJapaneseWords(source) ? layOutSheet(source, skin, Language::kJapanese) : SpriteSheet{};
    // The English layout alone gives the rows, since the places are the same in both languages.
    // This happens here and not in the job, because the table's job copies the rows at planning
    // time.
    addRows(rows, sheet);
    // Later layers win: first the style's values for both skins, then those for this skin, then
    // the sheet's own.
    const Substitutions values =
        withValues(withValues(withValues({}, style, "values"), style, key), source, "values");
    const auto build = skin == Skin::kNew ? buildNewSheet : buildClassicSheet;
    // The fingerprint covers the style and the whole source, so a change to either also changes it
    // for both skins' jobs.
    plan.job(key + "_" + stemOf(path), style.fingerprint() + source.fingerprint(), [=](Job& job) {
      build(job, source[key], sheet, values, Language::kEnglish);
      if (!japanese.sprites.empty()) {
        build(job, source[key], japanese, values, Language::kJapanese);
      }
    });
  }
}

/// The game finds a row by its position, so a number without a sprite has an empty one.
Bytes writeSpriteTable(SpriteRows rows) {
  // The rows are taken by value because the loop adds an empty one for each number it does not
  // find.
  PortTableWriter<stcTextureDataBase> table;
  for (int id = sprite::kFirst; id <= sprite::kLast; ++id) {
    rows[id].id = id;
    table.add(rows[id], {stcTextureDataBase::kFile});
  }
  return table.write();
}

/// In Japanese the words among the values take their _ja's place.
Substitutions inLanguage(Substitutions values, Language language) {
  if (language == Language::kEnglish) return values;
  for (const std::string_view word : kCreditWords) {
    // For example, heading_ja replaces heading. A word without a Japanese value keeps its English
    // one.
    const auto japanese = values.find(std::string(word) + std::string(kJapaneseSuffix));
    if (japanese != values.end()) values[std::string(word)] = japanese->second;
  }
  return values;
}

/// The page's own values hold over the shared ones, each in the language.
Image drawScene(const Toml& entry, const Substitutions& shared, int width, int height,
                Language language = Language::kEnglish) {
  // Each layer is put into the language before they are merged. Merged first, a shared heading_ja
  // would displace a heading that the page sets for itself without a Japanese form.
  Substitutions values = inLanguage(shared, language);
  for (const auto& [key, value] : inLanguage(withValues({}, entry, "values"), language)) {
    values[key] = value;
  }
  // A page whose Japanese differs only in its values has no draw_ja and uses the common drawing
  // with those values.
  const bool japanese = language == Language::kJapanese && entry.has("draw_ja");
  return Svg::ofElements(kScreenWidth, kScreenHeight, entry[japanese ? "draw_ja" : "draw"].text(),
                         entry.where(), values)
      .renderAtSize(width, height);
}

/// A page (or the file, for what pages share) with words in Japanese, or with a drawing of its
/// own in Japanese.
bool hasJapanese(const Toml& page) {
  const auto japanese = [](std::string_view key) {
    return std::string(key) + std::string(kJapaneseSuffix);
  };
  if (page.has(japanese("draw"))) return true;
  // The table is looked for first, so a page without values of its own is not asked for their
  // keys.
  return page.has("values") && std::ranges::any_of(kCreditWords, [&](std::string_view word) {
           return page["values"].has(japanese(word));
         });
}

/// A picture whose drawing holds words gives draw_ja for its Japanese twin.
void buildPicture(Job& job, const Toml& entry, const Substitutions& values) {
  entry.allowOnly({"file", "to", "width", "height", "indexed", "values", "draw", "draw_ja"});
  for (const Language language : kLanguages) {
    // Only a drawing of its own brings a Japanese twin here; Japanese words among the values do
    // not, unlike on the credits pages.
    if (language == Language::kJapanese && !entry.has("draw_ja")) continue;
    const Image image =
        drawScene(entry, values, entry["width"].integer(), entry["height"].integer(), language);
    addTexture(job, entry,
               entry.booleanOr("indexed", false) ? writeTxp(quantise(image)) : writeTxp(image),
               language);
    if (job.wantsSheets()) {
      job.sheet(entry.key() + sheetSuffix(language),
                image.resized(2 * kScreenWidth, 2 * kScreenHeight));
    }
  }
}

/// The credits screen reads a fixed area that is larger than any other texture and no power of two.
Bytes writeCreditsPage(const IndexedImage& page) {
  // The size is written from the constants and not taken from the page, so the caller must have
  // drawn it at exactly 1920 by 1080. The header comes first, then the one palette, then the
  // indices.
  txp::Header header{};
  header.width = kCreditsWidth;
  header.height = kCreditsHeight;
  header.colourCount = header.paletteWidth = txp::kEightBit;
  header.paletteHeight = 1;
  header.flags = txp::kFinalPalette;
  ByteWriter file;
  file.put(header);
  for (const Rgba colour : page.palettes.front()) file.put(colour.argb());
  file.putBytes(page.indices);
  return file.take();
}

void planPictures(Plan& plan, const Toml& style) {
  const Toml source = Toml::load("skins/pictures.toml");
  source.allowOnly({"values", "pictures", "credits"});
  const Substitutions values = withValues(withValues({}, style, "values"), source, "values");
  // Only the shared values go into every job's fingerprint; each entry adds its own, so editing
  // one picture leaves the fingerprints of the others as they were.
  const std::string shared = style["values"].fingerprint() + source["values"].fingerprint();
  for (const Toml& entry : source.itemsOf("pictures")) {
    plan.job(entry.key(), shared + entry.fingerprint(),
             [=](Job& job) { buildPicture(job, entry, values); });
  }
  if (source.has("credits")) checkJapaneseKeys(source["credits"], kCreditWords);
  // The words that every page shares make each page Japanese.
  bool sharedJapanese = false;
  if (source.has("values")) {
    checkJapaneseKeys(source["values"], kCreditWords);
    sharedJapanese = hasJapanese(source);
  }
  // Pages are named by their order in the source, from ed_01; inserting one renames all that
  // follow.
  for (int number = 1; const Toml& entry : source.itemsOf("credits")) {
    const std::string name = format("ed_%02d", number++);
    plan.job(name, shared + entry.fingerprint(), [=](Job& job) {
      for (const Language language : kLanguages) {
        // Either the page's own Japanese or the shared words are enough for a twin.
        if (language == Language::kJapanese && !hasJapanese(entry) && !sharedJapanese) {
          continue;
        }
        const IndexedImage page =
            quantise(drawScene(entry, values, kCreditsWidth, kCreditsHeight, language));
        job.add(language, to::kStaffRoll, name + ".txp", writeCreditsPage(page));
        if (job.wantsSheets()) {
          job.sheet(name + sheetSuffix(language),
                    page.expanded().resized(kScreenWidth, kScreenHeight));
        }
      }
    });
  }
}

}  // namespace

void planSkins(Plan& plan) {
  const Toml style = Toml::load("skins/style.toml");
  SpriteRows rows;
  for (const std::string& path : listSources("skins/sheets", ".toml")) {
    planSheet(plan, path, style, rows);
  }
  // The capture copies the rows as they are now, so a sheet planned after this would be absent
  // from the table.
  plan.job("sprite_table", [rows](Job& job) {
    job.add(to::kData, stcTextureDataBase::kFile, writeSpriteTable(rows));
  });
  planPictures(plan, style);
}

}  // namespace datagen
