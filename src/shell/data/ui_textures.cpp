#include "shell/data/ui_textures.h"

#include <cstdio>
#include <iterator>

#include "platform/file/file_manager.h"
#include "records/formats/faces.h"
#include "shell/data/texture_image.h"

namespace {

clsTxp* textureIn(const auto& textures, int id) {
  const auto found = textures.find(id);
  return found == textures.end() ? nullptr : found->second.get();
}

}  // namespace

void clsTextureManager::initialize() {
  atlasArchive_ = g_pFileMgr->openArc("UItxp.dat");
  faceArchive_ = g_pFileMgr->openArc("WFPack_PC.dat");

  if (atlasArchive_) {
    atlasArchive_->wait();
    for (int id = 0; id < std::ssize(ui_texture::kFiles); ++id) load(id, ui_texture::kFiles[id]);
    atlasArchive_->close();
    atlasArchive_ = nullptr;
  }
  if (!faceArchive_) return;
  faceArchive_->wait();
  for (const faces::Range& range : faces::kListed) {
    for (int id = range.first; id <= range.last; id += range.step) {
      char member[24];
      std::snprintf(member, sizeof member, "swf%04d.txp", id);
      loadWF(id, member);
    }
  }
  faceArchive_->close();
  faceArchive_ = nullptr;
}

void clsTextureManager::finalize() {
  atlases_.clear();
  faces_.clear();
}

void clsTextureManager::load(int id, const char* member) {
  if (auto texture = loadArchivedTexture(atlasArchive_.get(), member)) atlases_[id] = texture;
}

void clsTextureManager::loadWF(int id, const char* member) {
  if (auto texture = loadArchivedTexture(faceArchive_.get(), member)) faces_[id] = texture;
}

clsTxp* clsTextureManager::getTexture(int id) const { return textureIn(atlases_, id); }

clsTxp* clsTextureManager::getTextureWF(int face, int offset) const {
  clsTxp* const texture = textureIn(faces_, face + offset);
  return texture ? texture : textureIn(faces_, faces::kStandIn);
}

int clsTextureManager::initialize_TxpPack() { return txpPack_.Init("txpPack_PC.dat", false); }
