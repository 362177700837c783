// The new skin's atlases and faces, kept from their first use on. Main thread only.
#pragma once

#include "library/pack/pack.h"
#include "records/ids/sprites.h"
#include "shell/data/texture_image.h"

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
  void load(int id, const char* member) { atlases_.list(id, member); }
  void loadWF(int id, const char* member) { faces_.list(id, member); }

  ArchivedTextures atlases_;
  ArchivedTextures faces_;
  VelFs txpPack_;
};

/// clsTextureManager::getTexture, and null without a manager.
inline clsTxp* uiTexture(int id) {
  return clsTextureManager::s_singleton ? clsTextureManager::s_singleton->getTexture(id) : nullptr;
}
