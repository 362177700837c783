// The layers of a playing animation: each thread follows its layer's keys, combines its placement
// and colour with its parent's, and turns its cell into one sprite. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/math/matrix.h"
#include "library/anim/tree/tree_links.h"
#include "records/formats/animation_bank.h"

class clsAnimeTextureData;
class clsVa1Format;
class clsVelCameraBase;

namespace Anm {
class clsIdTable;
class clsPlayTask;
class clsRectArea;
}  // namespace Anm

/// What every layer of one object needs to know while the object is drawn.
struct stcDrawInfo {
  Anm::clsPlayTask* task = nullptr;  ///< Whose layers are being drawn.
  float scaleX = 1;                  ///< World units for each texel.
  float scaleY = 1;
  float depthFactor = 1;
  std::int32_t x = 0;  ///< The object's screen position and depth.
  std::int32_t y = 0;
  std::int32_t z = 0;
  const VEC4* viewPos = nullptr;  ///< Its position in camera space.
  Anm::clsRectArea* hitAreaParent = nullptr;
  std::int32_t depthOffset = 0;
  bool mirror = false;
  bool flipY = false;
  bool texelInset = false;
  const clsVelCameraBase* camera = nullptr;
  bool depthWrite2d = false;  ///< Masks, as in clsPlayManager3D.
  bool depthWrite3d = false;
};

namespace Anm {

/// Top-left, top-right, bottom-left, bottom-right.
using VertexColours = std::array<va1::Colour, 4>;

/// What a layer hands to its child layers and its child animation.
class clsInheritData {
 public:
  /// Neutral colours and no flags; the matrix is kept.
  void Init() { Init(va1::kNeutralColour); }
  void Init(va1::Colour colour);
  static void StaticInit();
  /// Multiplies the colours by the parent's.
  void TexFunc(const VertexColours& parentColours);

  Mtx33 matrix{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
  VertexColours vertexColours{va1::kNeutralColour, va1::kNeutralColour, va1::kNeutralColour,
                              va1::kNeutralColour};
  bool colourActive = false;  ///< The colours may differ from neutral.
  bool matrixActive = false;  ///< The matrix may be more than a scale and a translation.

  /// [a * 256 + b] is the product of two channels on the scale where 128 is 1.
  static std::uint8_t au8ModulateTable[256 * 256];
};

/// The last of a layer's keys at or before a whole frame; null before the first.
const KEY_INFO* lastKeyReached(std::span<const KEY_INFO> keys, int wholeFrame);

/// On the screen y points down; in the world a layer is laid out with y up.
enum class Space { kScreen, kWorld };

/// Unless said otherwise, an operation reaches the thread's descendants too.
class clsPlayThread : public TreeLinks<clsPlayThread> {
 public:
  /// The children end up in the reverse of their order in the file.
  void Setup(clsPlayTask* task, const LYR_INFO* ownLayer);
  /// Chooses `group`, `sourceFormat` and `textureSet`.
  void RefreshGroup(clsPlayTask* task);
  /// The same without looking the file up again.
  void RefreshGroupAnimeTexture(clsPlayTask* task);
  void delAnimeTexture();
  /// Lets go of everything that belongs to an animation file.
  void forgetFiles();

  /// Moves `currentKey` to the last key at or before the whole frame.
  void SetFrame(clsPlayTask* task, int wholeFrame);
  /// The placement at a 16.16 `frame` between two keys. `colours` is written only when the keys
  /// name different colours.
  static void Tween(_ANM_DATA& data, VertexColours& colours, std::int32_t frame,
                    const clsVa1Format& format, const KEY_INFO& k0, const KEY_INFO& k1);

  /// Fires this thread's current key when it starts or stops a child animation.
  void EventPlay(clsPlayTask* task);
  /// After a jump: starts the child animations that would be running at the whole frame.
  void EventCheck(clsPlayTask* task, int wholeFrame);
  /// Fires the keys that drawing would have fired.
  void CheckAnimeEvent(clsPlayTask* task);

  /// True when this layer drew its cell or a child animation.
  bool mRender2d(stcDrawInfo& drawInfo, const clsInheritData& inherit);
  bool mRender3d(stcDrawInfo& drawInfo, const clsInheritData& inherit);
  /// Adds an area under `drawInfo.hitAreaParent` for each current rectangle key.
  void mCreateArea(stcDrawInfo& drawInfo, const clsInheritData& inherit);

  const LYR_INFO* layer = nullptr;
  const KEY_INFO* currentKey = nullptr;  ///< Null before the layer's first key.
  clsPlayTask* spawnedTask = nullptr;
  clsIdTable* group = nullptr;
  std::shared_ptr<const clsVa1Format> sourceFormat;  ///< The file that lends its textures.
  std::shared_ptr<clsAnimeTextureData> textureSet;   ///< Null: the task's.

 private:
  void chooseTextures(clsPlayTask& task, bool lookUpFile);
  void startChild(clsPlayTask& task, const KEY_INFO& key, std::int32_t offset);
  /// The layer names a file or group that is missing or hidden.
  bool lacksSource() const;
  bool hasWork(const clsPlayTask& task, Space space) const;
  /// Fills `own` from the current key and `inherit`. Gives the key's placement.
  _ANM_DATA place(const clsPlayTask& task, Space space, const clsInheritData& inherit,
                  clsInheritData& own) const;
  bool draw(stcDrawInfo& drawInfo, const clsInheritData& inherit, Space space, bool refreshed);
  bool drawCell(const stcDrawInfo& drawInfo, const clsInheritData& own, const _ANM_DATA& placement,
                Space space) const;
};

}  // namespace Anm
