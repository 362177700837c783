/*
 * Turns the unit data into named jobs of a build plan and holds the code that those jobs run.
 * planUnits loads the wardrobe and the actions once, defines the names while planning, and hands
 * each job a lambda that draws and writes when the job runs. The lambdas share one read-only
 * wardrobe through a shared pointer, so it outlives planUnits and no job can change it for
 * another. Jobs for looks, busts and cheers carry a key built from the fingerprints of their
 * sources, so an edit to a source changes the key.
 */
#include "datagen/units/units.h"

#include <algorithm>

#include "datagen/animations/preview.h"
#include "datagen/core/image/svg.h"
#include "datagen/core/source/checks.h"
#include "datagen/core/source/sources.h"
#include "datagen/core/writers/lzss.h"
#include "datagen/core/writers/txp.h"
#include "datagen/tables/rows.h"
#include "datagen/units/portraits.h"
#include "datagen/units/sprites.h"
#include "records/formats/faces.h"
#include "records/tables/classes.h"

namespace datagen {
namespace {

constexpr Rect kPreview{-34, -66, 68, 72};
constexpr double kPreviewZoom = 2.5;

/// Front and back in the first palette, the front in the others, and the middle of every action.
void addSheets(const Job& job, const std::string& name, const Animation& animation) {
  const auto frame = [&](int palette, const Sequence& sequence, int time) {
    return previewFrame(animation, animation.sheet.expanded(palette), sequence, time, kPreview,
                        kPreviewZoom);
  };
  const std::vector<Sequence>& sequences = animation.sequences;
  // Needs at least two sequences: the first two are the front and back views shown here, which is
  // why the loop over actions starts at index 2.
  std::vector<Image> frames{frame(0, sequences[0], 0), frame(0, sequences[1], 0)};
  for (std::size_t palette = 1; palette < animation.sheet.palettes.size(); ++palette) {
    frames.push_back(frame(palette, sequences[0], 0));
  }
  // Steps by kSideCount so that each action is shown from one side only.
  for (std::size_t i = 2; i < sequences.size(); i += kSideCount) {
    // Multiplies before dividing to keep whole frames, and lands a little before halfway: a last
    // frame of 18 gives 8. The sequence must have at least one control.
    frames.push_back(frame(0, sequences[i], sequences[i].controls.back().frame * 4 / 9));
  }
  job.sheet("unit_" + name, frames);
}

// Sends the look's animation to one of three places: the cut-in pack, a named member of the
// animation pack, or the shared unit bank. Faces come first because they don't depend on that
// choice, and a cut-in returns early.
void buildLook(Job& job, const Toml& entry, const Wardrobe& wardrobe, const Toml& actions) {
  const Look look = loadLook(entry, wardrobe);
  if (faces::isListed(look.id)) addFaces(job, look);

  Animation animation = drawUnit(look, actions);
  // Must be set before the animation is written to a bank below.
  animation.hasSecondPalettes = entry.booleanOr("ranked", false);
  if (entry.booleanOr("cut_in", false)) {
    // A scene loads a cut-in into a bank of its own when it shows it; no battle reads it ahead.
    const Bytes bank = writeBank(std::span(&animation, 1));
    // The id is padded to four digits, so look 57 becomes anm0057.lzs.
    job.addCompressed(to::kCutinPack, format("anm%04d.lzs", look.id), bank);
    if (job.wantsSheets()) addSheets(job, entry.key(), animation);
    return;
  }
  if (entry.has("pack")) {
    const std::string member = entry["pack"].text();
    const Bytes bank = writeBank(std::span(&animation, 1));
    // The member's own name decides its form: one that ends in .lzs is compressed, and any other
    // is stored as the plain bank.
    job.add(to::kAnmPack, member, member.ends_with(".lzs") ? writeLzsFile(bank) : bank);
  } else {
    addAnimation(job, to::kUnitBank, animation);
  }
  // A battle reads a unit's two banks of attack poses ahead. Ours are all in the one animation.
  for (const int offset : {1, 2}) {
    // Look 120 gets empty banks as anm0121.lzs and anm0122.lzs. Looks with a pack of their own get
    // them too, but cut-ins have already returned.
    job.addCompressed(to::kShortAnimePack, format("anm%04d.lzs", look.id + offset), writeBank({}));
  }
  if (job.wantsSheets()) addSheets(job, entry.key(), animation);
}

/// What every look is made from.
std::string sharedKey(const Wardrobe& wardrobe, const Toml& actions) {
  // Editing the actions, the paints, a mood or a part changes this key, and with it the key of
  // every look.
  std::string key = actions.fingerprint() + Toml::load("units/paints.toml").fingerprint();
  for (const Toml& mood : wardrobe.moods) key += mood.key() + mood.fingerprint();
  for (const auto& [name, part] : wardrobe.parts) key += name + part.fingerprint();
  return key;
}

/// Keeps a look's jobs cached while other looks change.
std::string lookKey(const Toml& entry, const Wardrobe& wardrobe) {
  const auto model = wardrobe.looks.find(entry.textOr("like", ""));
  // The look named under `like` counts too, so an edit to that model also changes the keys of the
  // looks that name it.
  return entry.fingerprint() + (model == wardrobe.looks.end() ? "" : model->second.fingerprint());
}

// Plans one job for each of a look's first moods, in the wardrobe's order. `moods` says how many,
// and one is the default.
void planBusts(Plan& plan, const Toml& entry, const std::string& key,
               const std::shared_ptr<const Wardrobe>& wardrobe) {
  const int count =
      checkRange(entry.integerOr("moods", 1), 1, wardrobe->moods.size(), entry.where());
  for (int i = 0; i < count; ++i) {
    const Toml& mood = wardrobe->moods[i];
    // Numbers start one past the look's `bust`: with a bust of 40, the first mood is 41 and the
    // second 42.
    const int number = entry["bust"].integer() + 1 + i;
    const std::string name = entry.key() + "_" + mood.key();
    defineName("bust", name, number, entry.where());
    // Captures copies of the entry and the mood, not references, so the job doesn't depend on this
    // loop's variables.
    plan.job("bust_" + name, key,
             [=](Job& job) { addBust(job, loadLook(entry, *wardrobe), mood, number); });
  }
}

// Each entry of `files` pairs an output name, its key, with the look to draw, its text. All of
// them share one picture.
void planCheers(Plan& plan, const std::string& shared,
                const std::shared_ptr<const Wardrobe>& wardrobe) {
  constexpr int kSide = 512;
  const Toml source = Toml::load("units/cheers.toml");
  for (const Toml& file : source["files"].items()) {
    const auto look = wardrobe->looks.find(file.text());
    // A wrong name is reported while planning. The code below dereferences the iterator, so it
    // relies on fail not returning.
    if (look == wardrobe->looks.end()) fail(file.where(), "there is no such look");
    const std::string picture = source["picture"].text();
    plan.job("cheer_" + file.key(), shared + picture + lookKey(look->second, *wardrobe),
             [=, entry = look->second](Job& job) {
               addCheer(job, loadLook(entry, *wardrobe),
                        Svg::load(picture).renderAtSize(kSide, kSide), file.key() + ".txp");
             });
  }
}

void buildClassicFaces(Job& job, const Wardrobe& wardrobe) {
  std::vector<Look> looks;
  for (const auto& [name, entry] : wardrobe.looks) {
    const int id = entry.integerOr("id", 0);
    if (faces::isListed(id) && id != faces::kStandIn && !entry.has("pack")) {
      looks.push_back(loadLook(entry, wardrobe));
    }
  }
  // The classic skin shows its first face for an id that has none. The file has no room to spare
  // for the stand-in, so another hooded figure goes first.
  constexpr int kNightHerald = 6040;
  // Sorts by id, except that the chosen figure counts as 0: ids 300, 6040 and 12 come out as 6040,
  // 12, 300.
  std::ranges::sort(looks, {},
                    [](const Look& look) { return look.id == kNightHerald ? 0 : look.id; });
  addClassicFaces(job, looks);
}

/// A palette for each rarity of each material.
std::vector<Paints> weaponPalettes(const Toml& source, const Wardrobe& wardrobe) {
  std::vector<Paints> palettes;
  for (const Toml& material : source["materials"].items()) {
    for (const Toml& rarity : source["rarities"].items()) {
      // Starts from the wardrobe's paints each time, so nothing carries over between materials.
      // Rarity varies fastest: with three rarities, the third rarity of the second material is
      // palette 5, counting from 0.
      palettes.push_back(repainted(repainted(wardrobe.paints, material.items()), rarity.items()));
    }
  }
  return palettes;
}

// Draws each weapon once and adds it under every id in its list, so those ids differ in nothing
// but the number.
void buildWeapons(Job& job, const Wardrobe& wardrobe) {
  const Toml source = Toml::load("units/weapons.toml");
  const std::vector<Paints> palettes = weaponPalettes(source, wardrobe);
  std::vector<Image> sheet;
  for (const Toml& entry : source["weapons"].items()) {
    entry.allowOnly({"ids", "shapes"});
    Animation weapon = drawWeapon(parseDrawing(entry["shapes"], "metal", wardrobe.parts), palettes);
    for (const Toml& id : entry["ids"].items()) {
      weapon.id = id.integer();
      addAnimation(job, to::kPropBank, weapon);
    }
    // The preview moves on one palette per weapon and wraps round: with six palettes, the seventh
    // weapon shows palette 0 again.
    if (job.wantsSheets()) sheet.push_back(weapon.sheet.expanded(sheet.size() % palettes.size()));
  }
  job.sheet("weapons", sheet);
}

/// The weapon kinds of a look's `turned_grips` in one view, as bits.
std::uint8_t gripKinds(const Toml& grips, std::string_view view) {
  int kinds = 0;
  for (const Toml& kind : grips.itemsOf(view)) {
    // The chosen number is a bit position: kinds 0 and 3 give 1 | 8 = 9. Listing a kind twice
    // changes nothing. The CsvCell lets a TOML value use the tables' own lookup and keeps its
    // place in the source.
    kinds |= 1 << tables::choose(CsvCell{kind.where(), kind.text()}, tables::kWeaponKinds);
  }
  // Only the low eight bits are kept, so a kind's number must be below 8 to appear in the row.
  return static_cast<std::uint8_t>(kinds);
}

/// grip.dat, by body.
void buildGrips(Job& job, const Wardrobe& wardrobe) {
  std::vector<GripRow> rows;
  for (const auto& [name, entry] : wardrobe.looks) {
    if (!entry.has("turned_grips")) continue;
    const Toml grips = entry["turned_grips"];
    grips.allowOnly({"front", "side"});
    // This reference holds only until the next emplace_back, so each pass takes a new one.
    GripRow& row = rows.emplace_back();
    setNumber(row.body, entry["id"].integer(), entry.where());
    row.front = gripKinds(grips, "front");
    row.side = gripKinds(grips, "side");
  }
  // Looks are visited in the wardrobe's order, so the rows still need sorting by body.
  std::ranges::sort(rows, {}, &GripRow::body);
  job.add(to::kStartVm, "grip.dat", tables::longTable(rows));
}

/// finale.dat: which scene actor wears which palette as a double in the finale, by actor.
void buildFinaleDoubles(Job& job, const Wardrobe& wardrobe) {
  std::vector<FinaleDoubleRow> rows;
  // Lives outside both loops, so an actor can be claimed once among all looks, not just once
  // within a look.
  UniqueIds actors("scene actor");
  for (const auto& [name, entry] : wardrobe.looks) {
    for (const Toml& double_ : entry.itemsOf("finale_doubles")) {
      double_.allowOnly({"actor", "palette"});
      const Where where = double_.where();
      const std::int64_t actor = double_["actor"].integer();
      // Comes before the claim, so the cast to int there gets a number already within the scene's
      // limit.
      checkRange(actor, 0, kMaxActorsInScene - 1, where);
      actors.claim(static_cast<int>(actor), where);
      FinaleDoubleRow& row = rows.emplace_back();
      setNumber(row.sceneActor, actor, where);
      setNumber(row.palette, double_["palette"].integer(), where);
    }
  }
  std::ranges::sort(rows, {}, &FinaleDoubleRow::sceneActor);
  job.add(to::kStartVm, "finale.dat", tables::longTable(rows));
}

}  // namespace

void planUnits(Plan& plan) {
  const auto wardrobe = std::make_shared<const Wardrobe>(Wardrobe::load());
  const Toml actions = Toml::load("units/actions.toml");
  for (const Toml& action : actions.items()) {
    if (!action.has("numbers")) continue;
    // An action with several numbers is named after its first: numbers 12 and 40 give 12. The list
    // may not be empty, since at(0) throws.
    defineName("action", action.key(), action["numbers"].items().at(0).integer(), action.where());
  }

  const std::string shared = sharedKey(*wardrobe, actions);
  UniqueIds ids("look");
  for (const auto& [name, entry] : wardrobe->looks) {
    const std::string key = shared + lookKey(entry, *wardrobe);
    // Comes before the id check, so a look with a bust but no id still gets its busts, though no
    // animation of its own.
    if (entry.has("bust")) planBusts(plan, entry, key, wardrobe);
    if (!entry.has("id")) continue;
    ids.claim(entry["id"].integer(), entry.where());
    defineName("look", name, entry["id"].integer(), entry.where());
    // The entry is copied into the lambda, which keeps it usable after the loop has moved on.
    plan.job("look_" + name, key,
             [=, entry = entry](Job& job) { buildLook(job, entry, *wardrobe, actions); });
  }
  planCheers(plan, shared, wardrobe);
  plan.job("faces", [=](Job& job) { buildClassicFaces(job, *wardrobe); });
  plan.job("weapons", shared, [=](Job& job) { buildWeapons(job, *wardrobe); });
  plan.job("grips", [=](Job& job) { buildGrips(job, *wardrobe); });
  plan.job("finale", [=](Job& job) { buildFinaleDoubles(job, *wardrobe); });
  // The shared rig goes into the same bank as the ordinary looks, and the units' shadow is written
  // beside it.
  plan.job("rig", [=](Job& job) {
    addAnimation(job, to::kUnitBank, makeSharedRig(actions));
    job.add(to::kStart, "VelAnmShadow.txp", writeTxp(Svg::load("units/shadow.svg").render()));
  });
}

}  // namespace datagen
