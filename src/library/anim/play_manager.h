// The 2D half of an animation object: what it plays, its colour, its screen transform, its groups
// and its timed events. Operations that need a playing animation do nothing without one. A `frames`
// argument below 2 means at once. Main thread only.
#pragma once

#include <cstdint>

#include "library/anim/group_table.h"
#include "library/anim/play_task.h"
#include "library/anim/timed_event.h"
#include "library/anim/tree/tree_links.h"

namespace Anm {

class clsPlayManager3D;
class clsRectArea;

constexpr std::uint8_t kCellPalette = 255;  ///< As a palette: each cell's own.
constexpr int kUnitScale = 256;             ///< 1.0 in an object's scale fields.

constexpr float toFactor(int scale) { return static_cast<float>(scale) / kUnitScale; }

/// An object colour from its channels: red, green and blue are unchanged at 128; alpha is opaque
/// from 128 up, and 0 hides.
constexpr std::uint32_t packColour(int red, int green, int blue, int alpha) {
  const auto byte = [](int channel) { return static_cast<std::uint32_t>(channel) & 0xFF; };
  return byte(alpha) << 24 | byte(red) << 16 | byte(green) << 8 | byte(blue);
}

constexpr std::uint32_t kUntinted = packColour(128, 128, 128, 255);

/// Always the first part of a clsPlayManager3D.
class clsPlayManager : public TreeLinks<clsPlayManager3D> {
 public:
  /// Stops the animation and restores the defaults, but for timed events, pivot and depth offset.
  void Reset();

  /// Starts `animeNo` and `sequenceNo` at `frame`; non-zero when it plays. A new task is hidden
  /// until SetView. Sequence 0 on a task that already plays restarts the sequence it has.
  int RenderPlay(int frame);
  void RenderStop();
  void SetFrame(int frame);
  /// Switches the file after `delay` frames, keeping sequence and frame. Returns 0.
  int SetAnm(int anime, int delay);
  /// Switches the sequence after `delay` frames; a negative one is mirrored. Returns 0.
  int SetSeq(int sequence, bool keepFrame, int delay);

  /// Group 0 is the whole object. A palette of -1 leaves the choice to the object or the cell.
  void SetPal(int pal, int pal2, int group);
  void SetPalOffset(int pal2, int group);
  void SetDrawLevel(int level);
  /// Red lies in bits 16-23, not in the lowest byte: build `argb` with packColour.
  void SetColor(std::uint32_t argb, int frames);
  /// The bytes of such a colour from the lowest up; the alpha is doubled.
  void SetColor(const std::uint8_t (&bytes)[4], int frames);
  /// Degrees: anticlockwise for an object on the screen, clockwise for one in the world. The pivot,
  /// in sixteenths of a pixel, changes at once.
  void SetScreenRot(int angle, float px, float py, int frames);
  void SetScreenScale(float sx, float sy, int frames);
  void SetScreenScale2(float sx, float sy, int frames);
  /// A group below 1 is the whole object.
  void SetDepthOffset(int offset, int group);

  /// Returns 0 when nothing plays.
  int SetView(bool show);
  /// Group 0 is the whole object. False when no entry has the id.
  bool SetGroupView(int group, bool show);
  void SetGroupData(int index, int groupId, int anime);
  /// Applies changes of the group table to the running animation.
  void UpdateGroup();

  /// Asks to play on from a skip point. Gives the current va1::Control when it is one of 2-5.
  int Skip();
  /// Jumps to the frame after the next skip point.
  void SkipJump();

  /// A blank event at the end of this object's chain, or null when the pool is used up.
  clsPlayEvent* _NewTimeEvent();
  void _DelTimeEvent(EventType type);
  void ReleaseEvent();

  /// Run the timed events and draw the object and its children. True when anything was drawn.
  bool mRender2d(stcDrawInfo& drawInfo);
  bool mRender3d(stcDrawInfo& drawInfo);

  /// Objects create no hit areas.
  int mCreateArea(stcDrawInfo& /*drawInfo*/) { return 0; }
  clsRectArea* GetHitAreaByKindId(int kind) const;

  std::int16_t animeNo = 0;
  std::int16_t sequenceNo = 0;  ///< Negative: that sequence, mirrored left to right.
  std::uint8_t palette = kCellPalette;
  std::uint8_t palette2 = kCellPalette;  ///< The block of colours inside the palette.
  std::int8_t drawLevel = 0;             ///< Negative: drawn at once, outside the levels.
  std::uint8_t drewNothing = 0;          ///< Of the last draw; only the root layer counts.
  std::int32_t speed = kOneFrame;        ///< Taken by RenderPlay; see also clsPlayTask::SetSpeed.
  std::uint32_t colour = kUntinted;
  std::int16_t screenScaleX = kUnitScale;  ///< Applied before the rotation.
  std::int16_t screenScaleY = kUnitScale;
  std::int16_t screenScale2X = kUnitScale;  ///< Applied after it.
  std::int16_t screenScale2Y = kUnitScale;
  std::int16_t pivotX = 0;
  std::int16_t pivotY = 0;
  std::int16_t screenAngle = 0;
  std::uint8_t flipY = 0;
  std::int32_t depthOffset = 0;  ///< Greater is nearer.
  std::int32_t screenX = 0;      ///< From the last placement.
  std::int32_t screenY = 0;
  std::int32_t screenZ = 0;
  clsPlayTask* task = nullptr;  ///< Goes null by itself when the file is in no bank.
  clsPlayEvent* firstEvent = nullptr;
  clsIdTable groups[kGroupCount];
  clsRectArea* hitAreaRoot = nullptr;

 protected:
  /// Fewer frames than this set a property at once.
  static constexpr int kShortestTween = 2;

  /// Dropped when the event pool is used up.
  void queueEvent(EventType type, int frames, std::int32_t from, std::int32_t to);

 private:
  void removeEvent(clsPlayEvent& event);
  void runEvents();
  void setScalePair(EventType type, std::int16_t& x, std::int16_t& y, float sx, float sy,
                    int frames);
  /// The steps that both kinds of drawing begin with. False when there is nothing to draw.
  bool beginDraw(stcDrawInfo& drawInfo, clsInheritData& inherit);
  bool hasScreenTransform() const;
};

}  // namespace Anm
