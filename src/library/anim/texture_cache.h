// The textures of the animation files, made on demand for each file and palette, shared by all who
// draw them and dropped when nobody does. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class clsTxp;
class clsVa1Format;

/// The textures of one file: those of the set's own palette, and of any other that was asked for.
class clsAnimeTextureData {
 public:
  void setUp(int id, const clsVa1Format* file);
  /// Loads nothing unless the file exists and has that texture and palette.
  void load(int index, const clsVa1Format* file, int palette);
  void load(int index, int id, int palette);
  /// The texture, with its filter set from the settings; null when the file lacks it.
  clsTxp* getTexture(int index, int palette);

  int setKey = -1;
  int fileId = -1;
  std::unordered_map<int, std::shared_ptr<clsTxp>> textureMap;
  int paletteCount = 0;
  bool singlePalette = false;
  std::shared_ptr<const clsVa1Format> format;
  std::shared_ptr<const std::uint8_t> pictures;  ///< Holds the pixels that the textures borrow.

 private:
  int textureKey(int index, int palette) const;
};

class clsAnimeTextureManager {
 public:
  using SetRef = std::shared_ptr<clsAnimeTextureData>;

  void initialize() {}
  void finalize();
  /// Once a frame: drops the sets that only the cache holds.
  void update();

  /// The key of the set for a file and palette; 0 for no file.
  static int getID(const clsVa1Format* format, int palette);
  /// Empty for no file. A negative palette counts as 0.
  SetRef getAnimeTextureData(const clsVa1Format* format, int palette);
  void load(const clsVa1Format* format, int palette);

  /// Makes `held` the set for a file and palette, unless it is already. Without a file, or without
  /// the singleton, it becomes empty.
  static void choose(SetRef& held, const clsVa1Format* format, int palette);

  /// The shell creates and destroys it.
  static inline clsAnimeTextureManager* s_singleton = nullptr;

 private:
  /// Keeps what a dropped set's textures read until the next update.
  void linger(const clsAnimeTextureData& set);

  std::unordered_map<int, SetRef> sets_;
  /// The files and pixels of the sets dropped last: an upload still queued may read them.
  std::vector<std::shared_ptr<const void>> lingering_;
};
