/*
 * Plans one job for each map source in two folders, then hands over to the floors and the skies.
 * Place names are defined at once, while planning, but the building waits inside the job, which
 * captures only the path and reads the layout again.
 */
#include "datagen/maps/maps.h"

#include "datagen/core/source/sources.h"
#include "datagen/maps/floors.h"
#include "datagen/maps/map_files.h"
#include "datagen/maps/skies.h"

namespace datagen {
namespace {

using namespace datagen::mapping;

void definePlaces(const Layout& layout) {
  for (const Thing& place : layout.places) {
    const std::string& name = place.source["place"].text();
    const Where where = place.source.where();
    const Vec3 middle = layout.groundAt(place.spot);
    // "cell" names hold grid steps, "place" names hold world units, with the fraction cut off
    // toward zero.
    defineName("cell", name + "_x", place.spot.x, where);
    defineName("cell", name + "_z", place.spot.z, where);
    defineName("place", name + "_x", static_cast<int>(middle.x), where);
    defineName("place", name + "_z", static_cast<int>(middle.z), where);
  }
}

void addStoryMap(Job& job, const std::string& path) {
  const Layout layout = readLayout(Toml::load(path));
  checkWalkable(layout);
  const int id = layout.source["id"].id("stage");
  const BakedMap baked = bake(layout);
  addMap(job, id, storyParts(id, layout, baked));
  job.sheet(stemOf(path), baked.pages);
}

}  // namespace

void planMaps(Plan& plan) {
  for (const char* folder : {"maps/places", "maps/stages"}) {
    for (const std::string& path : listSources(folder, ".toml")) {
      definePlaces(readLayout(Toml::load(path)));
      plan.job(stemOf(path), "", [path](Job& job) { addStoryMap(job, path); });
    }
  }
  planFloors(plan);
  planSkies(plan);
}

}  // namespace datagen
