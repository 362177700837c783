// A container as the player sees it. Every index in it has been checked.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "library/draw/txp.h"
#include "records/formats/model.h"

struct BoundModel {
  struct Part {
    const stcPsp3dPart* record;
    std::span<const stcPsp3dKey> keys;
    std::span<const stcPsp3dAlphaKey> alphaKeys;
  };
  struct Scene {
    const stcPsp3dScene* record;
    std::vector<Part> parts;
  };
  struct Strip {
    const stcPsp3dStrip* record;
    std::span<const stcPsp3dVertex> vertices;
  };
  struct Mesh {
    const stcPsp3dMesh* record;
    std::vector<Strip> strips;
  };
  struct Texture {
    const stcPsp3dTexture* record;
    clsTxp image;
  };

  /// The scene that a caller's number stands for; 0 when there is no such scene.
  int sceneIndex(int number) const;

  const stcPsp3dHeader* header = nullptr;
  std::span<const std::uint8_t> lookup;
  std::vector<Scene> scenes;
  std::vector<Mesh> meshes;
  std::vector<Texture> textures;
  unsigned serial = 0;  ///< Tells it from whatever its slot held before.
};

/// Null for an empty slot, and for a number that names none.
BoundModel* modelInSlot(int slot);
