/*
 * Reads the effects twice. planEffects goes first and names those that carry an id of their own,
 * so that jobs can look them up. The model job then reads them again, draws the pictures, turns
 * each effect into a scene under its number and writes everything as one model.
 */
#include "datagen/effects/effects.h"

#include "datagen/animations/animation.h"
#include "datagen/core/image/svg.h"
#include "datagen/core/source/sources.h"
#include "datagen/effects/spray.h"
#include "datagen/models/scene_source.h"

namespace datagen {
namespace {

constexpr const char* kPictures = "effects/pictures.toml";
constexpr int kCanvas = 64;
constexpr int kTexelsPerUnit = 2;

std::vector<Toml> allEffects() {
  std::vector<Toml> effects;
  for (const std::string& path : listSources("effects", ".toml")) {
    // The pictures lie in the same folder, but their tables are not effects.
    if (path == kPictures) continue;
    for (const Toml& effect : Toml::load(path).items()) effects.push_back(effect);
  }
  return effects;
}

int numberOf(const Toml& effect) {
  // Without an id, the key must be a name that is defined elsewhere, as planEffects defines none
  // for it.
  return effect.has("id") ? effect["id"].id("effect")
                          : idOf("effect", effect.key(), effect.where());
}

void addPictures(Model& model, const Job& job) {
  const Toml source = Toml::load(kPictures);
  std::vector<Image> sheet;
  for (const Toml& picture : source["pictures"].items()) {
    const auto paint = [&](const std::string& ink) {
      const Substitutions values = {{"ink", ink}};
      const std::string drawing = "<defs>" + source["defs"].text() + "</defs>" + picture.text();
      return Svg::ofElements(kCanvas, kCanvas, drawing, picture.where(), values)
          .render(kTexelsPerUnit);
    };
    // The white drawing is the picture itself and the one shown on the sheet; the inks of its
    // palette, if it has one, become further colourings.
    sheet.push_back(model.pictures[picture.key()] = paint("#ffffff"));
    for (const Toml& ink : source["palettes"].itemsOf(picture.key())) {
      model.colourings[picture.key()].push_back(paint(ink.text()));
    }
  }
  job.sheet("pictures", sheet);
}

ModelScene readEffect(const Toml& effect) {
  effect.allowOnly({"id", "frames", "billboard", "scroll", "shapes", "part", "sprays"});
  ModelScene scene = readScene(effect);
  // Shading comes before the sprays are added, so it reaches only the scene's own shapes.
  shade(scene);
  for (const Toml& spray : effect.itemsOf("sprays")) {
    for (ModelPart& part : readSpray(spray, scene.frames)) scene.parts.push_back(std::move(part));
  }
  return scene;
}

void buildModel(Job& job) {
  Model model;
  addPictures(model, job);
  for (const Toml& effect : allEffects()) {
    // emplace keeps the first scene and reports the clash, which can come from two equal ids or
    // from an id and a name that lead to the same number.
    if (!model.scenes.emplace(numberOf(effect), readEffect(effect)).second) {
      fail(effect.where(), "another effect has the same number");
    }
  }
  job.add(to::kStart, "effect0.psp3d", writeModel(model));
}

/// No skill has a cut-in, but the game does not start without their pack. The cut-ins that scenes
/// show are looks, which units/ adds to it.
void buildCutIns(Job& job) { job.addCompressed(to::kCutinPack, "anm0003.lzs", writeBank({})); }

}  // namespace

void planEffects(Plan& plan) {
  for (const Toml& effect : allEffects()) {
    if (effect.has("id")) defineName("effect", effect.key(), numberOf(effect), effect.where());
  }
  plan.job("model", buildModel);
  plan.job("cut_ins", "", buildCutIns);
}

}  // namespace datagen
