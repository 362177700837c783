// The new skin's atlases and faces, all loaded at start-up. Main thread only.
#pragma once

#include <memory>
#include <unordered_map>

#include "library/pack/pack.h"
#include "platform/file/archive.h"
#include "records/ids/sprites.h"

class clsTxp;

class clsTextureManager {
 public:
  static inline clsTextureManager* s_singleton = nullptr;

  clsTextureManager() { initialize(); }
  ~clsTextureManager() { finalize_TxpPack(); }

  /// What is missing or damaged is logged and left out.
  void initialize();
  void finalize();

  /// One of ui_texture, or null.
  clsTxp* getTexture(int id) const;
  /// Face `face + offset`, or else the stand-in face; null without that too.
  clsTxp* getTextureWF(int face, int offset) const;

  /// Opens the pack of the new skin's portraits and backgrounds. Returns 1, or 0 on failure.
  int initialize_TxpPack();
  void finalize_TxpPack() { txpPack_.Finalize(); }
  VelFs& txpPack() { return txpPack_; }

 private:
  using Textures = std::unordered_map<int, std::shared_ptr<clsTxp>>;

  void load(int id, const char* member);
  void loadWF(int id, const char* member);

  Textures atlases_;
  Textures faces_;
  intrusive_ptr<CFileArc> atlasArchive_;
  intrusive_ptr<CFileArc> faceArchive_;
  VelFs txpPack_;
};

/// clsTextureManager::getTexture, and null without a manager.
inline clsTxp* uiTexture(int id) {
  return clsTextureManager::s_singleton ? clsTextureManager::s_singleton->getTexture(id) : nullptr;
}
