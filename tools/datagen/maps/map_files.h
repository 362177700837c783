// Writes the parts of a map (records/formats/map.h).
#pragma once

#include "datagen/core/plan.h"
#include "datagen/core/writers/containers.h"
#include "datagen/maps/terrain.h"
#include "datagen/models/model.h"

namespace datagen::mapping {

/// All that is seen of a map, lit.
struct BakedMap {
  std::vector<Face> faces;
  std::vector<Image> pages;
  ModelScene scenery;
};

BakedMap bake(const Layout& layout);

/// "mp00101.mda".
std::string partName(int id, const char* extension);

Bytes writeResources(const std::vector<Image>& textures, const std::vector<Model>& models);

/// Shows a model of the map's own, unmoved.
MF_OBJ plainObject(int model);

/// Adds a map's member to the pack.
void addMap(Job& job, int id, const std::vector<NamedFile>& parts);

/// The four parts of a map that scripts can enter.
std::vector<NamedFile> storyParts(int id, const Layout& layout, const BakedMap& baked);

}  // namespace datagen::mapping
