// One row of the save-slot menu: a window with a picture, a title and three lines. Main thread
// only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/math/matrix.h"
#include "shell/draw/colors.h"

class clsTxp;

namespace NSavedata {

inline constexpr std::size_t kDetailSize = 512;

class IMenuElement {
 public:
  virtual ~IMenuElement() = default;

  /// Places the row's centre at once.
  virtual void setPos(VEC3 centre) = 0;
  virtual void setScale(VEC3 factors) = 0;
  /// The colour has to outlive the row.
  virtual void setColor(const int* rgba) = 0;
  virtual void setView(bool shown) = 0;
  /// `run` then eases the row there.
  virtual void moveToPos(VEC3 centre) = 0;
  virtual void run() = 0;
  virtual void draw() = 0;
  virtual bool isCollision(VEC2 point) = 0;
};

class CSavedataMenuElement : public IMenuElement {
 public:
  static constexpr int getWINDOW_WIDTH() { return 440; }
  static constexpr int getWINDOW_HEIGHT() { return 72; }

  CSavedataMenuElement() = default;
  CSavedataMenuElement(const CSavedataMenuElement&) = delete;
  CSavedataMenuElement& operator=(const CSavedataMenuElement&) = delete;

  void setPos(VEC3 centre) override;
  void setScale(VEC3 factors) override { scale = factors; }
  void setColor(const int* rgba) override { color = rgba; }
  void setView(bool shown) override { view = shown; }
  void moveToPos(VEC3 centre) override { target = centre; }
  void run() override;
  void draw() override;
  bool isCollision(VEC2) override { return false; }

  void setIconpTexture(clsTxp* texture) { icon = texture; }
  /// Keeps the first three lines of `text` that are not empty.
  void setDetail(const char* text, const char* heading);

  void updateRect();
  float getRectLeft_() const { return rect.left; }
  float getRectTop_() const { return rect.top; }
  float getRectBottom_() const { return rect.bottom; }

  VEC3 pos{};
  VEC3 scale{};  ///< Drawing ignores it.
  const int* color = COL_W;
  VEC3 target{};
  clsTxp* icon = nullptr;
  struct {
    float left, right, top, bottom;
  } rect{};
  char title[256] = {};
  char detail[kDetailSize] = {};
  const char* lines[3] = {};  ///< Inside `detail`; null where there is none.
  std::int32_t slot = 0;
  bool hasData = false;  ///< False for the row of a new save, and for a row that is not in use.
  bool view = false;
  std::int64_t stamp = 0;  ///< When the slot was written, in seconds.
  /// Tells whether the slot's file is still the one listed, or another copy of the game has
  /// written over it since.
  std::uint64_t fingerprint = 0;
};

struct sortClass {
  /// The newer save comes first. Both have to be CSavedataMenuElement.
  static bool cmp(const IMenuElement* a, const IMenuElement* b);
};

}  // namespace NSavedata
