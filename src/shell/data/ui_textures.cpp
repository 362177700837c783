#include "shell/data/ui_textures.h"

#include <cstdio>
#include <iterator>

#include "platform/file/file_manager.h"
#include "shell/data/texture_image.h"

namespace {

constexpr int kStandInFace = 9999;

struct FaceRange {
  int first, last;
  int step = 1;
};

// clang-format off
constexpr FaceRange kFaces[] = {
    {10, 120, 10}, {140, 140}, {200, 430, 10}, {251, 257}, {291, 296}, {530, 560, 10},
    {1010, 1015}, {1020, 1025}, {1030, 1035}, {1040, 1045}, {1050, 1055}, {1060, 1065},
    {1070, 1076}, {1090, 1095}, {1100, 1105}, {1110, 1115}, {1120, 1125}, {1130, 1135},
    {1140, 1145}, {1150, 1155}, {1160, 1166}, {1170, 1175}, {1180, 1185}, {1190, 1195},
    {1200, 1206},
    {2010, 2015}, {2030, 2035}, {2040, 2045}, {2050, 2055}, {2060, 2065}, {2070, 2076},
    {2090, 2095}, {2120, 2125}, {2130, 2135}, {2140, 2145}, {2150, 2155}, {2160, 2165},
    {2170, 2175}, {2180, 2185}, {2190, 2195}, {2200, 2205}, {2210, 2215}, {2220, 2226},
    {2230, 2236}, {2900, 2907},
    {6002, 6002}, {6013, 6013}, {6040, 6070, 10}, {6200, 6200}, {6300, 6300}, {6320, 6400, 10},
    {6430, 6430}, {6540, 6540}, {7060, 7060}, {kStandInFace, kStandInFace}};
// clang-format on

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
  for (const FaceRange& range : kFaces) {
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
  return texture ? texture : textureIn(faces_, kStandInFace);
}

int clsTextureManager::initialize_TxpPack() { return txpPack_.Init("txpPack_PC.dat", false); }
