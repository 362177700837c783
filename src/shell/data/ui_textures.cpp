/*
 * Opens the two archives and lists their members by number, the archive first in each case because
 * list looks the name up in it.
 */
#include "shell/data/ui_textures.h"

#include <cstdio>
#include <iterator>

#include "records/formats/faces.h"

void clsTextureManager::initialize() {
  atlases_.open("UItxp.dat");
  faces_.open("WFPack_PC.dat");

  for (int id = 0; id < std::ssize(ui_texture::kFiles); ++id) load(id, ui_texture::kFiles[id]);
  for (const faces::Range& range : faces::kListed) {
    for (int id = range.first; id <= range.last; id += range.step) {
      char member[24];
      // Face 120 becomes swf0120.txp.
      std::snprintf(member, sizeof member, "swf%04d.txp", id);
      loadWF(id, member);
    }
  }
}

// Leaves txpPack_ open, since finalize_TxpPack closes that one.
void clsTextureManager::finalize() {
  atlases_.close();
  faces_.close();
}

clsTxp* clsTextureManager::getTexture(int id) const { return atlases_.find(id); }

// Face 2030 with offset 1 asks for number 2031.
clsTxp* clsTextureManager::getTextureWF(int face, int offset) const {
  clsTxp* const texture = faces_.find(face + offset);
  return texture ? texture : faces_.find(faces::kStandIn);
}

int clsTextureManager::initialize_TxpPack() { return txpPack_.Init("txpPack_PC.dat", false); }
