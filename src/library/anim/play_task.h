// One animation file playing one sequence: its time, its control keys, the layer threads that draw
// it and the child animations that they start. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "library/anim/tree/tree_links.h"
#include "records/formats/animation_bank.h"

class clsAnimeTextureData;
class clsVa1Format;
struct stcDrawInfo;

namespace Anm {

class clsIdTable;
class clsInheritData;
class clsPlayManager;
class clsPlayThread;

/// Times and speeds are 16.16 fixed point.
constexpr std::int32_t kOneFrame = 0x10000;
constexpr std::uint32_t kRunningMask = 0xFFFFFFFF;

/// Whole frames as a time. Wraps.
constexpr std::int32_t toTime(int frames) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(frames) << 16);
}

class clsPlayTask : public TreeLinks<clsPlayTask> {
 public:
  /// `startTime` is 16.16; `length` is whole frames or va1::kEndless. Non-zero when it plays.
  int Play(int anime, int seq, std::int32_t startTime, int length, std::int32_t playSpeed,
           int level, int pal, int pal2, clsPlayThread* startedBy, clsIdTable* groups);
  /// Keeps the frame; sequence 0 also keeps the sequence. Non-zero when a sequence was selected.
  int SetAnm(int anime, int seq);
  /// The sign of `seq` is ignored; an unknown one selects the file's first.
  int SetSeq(int seq, bool keepFrame);

  /// Jumps to a 16.16 time, no further than the last control key.
  void SetFrameDirect(std::int32_t time);
  /// Reaches a 16.16 time by playing from frame 0, so that loops are followed.
  void SetFrameMove(std::int32_t time);
  /// Advances one game frame; `force` passes skip points. False when the task has finished.
  bool NextFrame(int force);
  int wholeFrame() const { return frame >> 16; }

  /// The distance from frame `from` to the nearest later key (or, negative, earlier key) of the
  /// thread, its following siblings and their descendants, when that is nearer than `best`.
  int NextKeyFrame(int from, const clsPlayThread* thread, int best) const;
  int PrevKeyFrame(int from, const clsPlayThread* thread, int best) const;

  // These reach the child tasks too.
  void SetSpeed(std::int32_t newSpeed);
  void SetSpeedMask(std::uint32_t mask);
  void SetDrawLevel(int level);
  /// A child follows its layer's group instead of `show`. `refresh` re-reads groups and textures.
  void SetView(bool show, bool refresh);

  /// Starts the thread's child animation `offset` (16.16) into it. Null when none was started.
  clsPlayTask* CallAnimation(clsPlayThread* thread, const EVT_DATA& event, std::int32_t offset);
  /// Deletes the child tasks that `thread` started, or all of them for null.
  void KillAnimation(const clsPlayThread* thread);
  clsPlayTask* childStartedBy(const clsPlayThread* thread) const;
  /// Fires the start and stop keys of the current frame without drawing.
  void CheckAnimeEvent();

  void ReleaseThread();
  void RemakeThread();
  void delAnimeTexture();

  /// True when the root layer drew its cell or a child animation.
  bool mRender2d(stcDrawInfo& drawInfo, const clsInheritData& inherit);
  bool mRender3d(stcDrawInfo& drawInfo, const clsInheritData& inherit);
  void mCreateArea(stcDrawInfo& drawInfo, const clsInheritData& inherit);

  /// The control timeline; empty without a sequence.
  std::span<const KEY_INFO> controlKeys() const;

  std::int32_t frame = 0;
  std::int32_t remaining = 0;  ///< Time left to play, or va1::kEndless.
  std::int32_t speed = 0;
  std::int32_t drawLevel = 0;
  std::uint8_t view = 0;
  std::uint8_t skipRequest = 0;
  std::int8_t palette = 0;  ///< Negative: each cell's own.
  std::int8_t palette2 = 0;
  std::uint8_t ended = 0;  ///< It holds an end key, or its time ran out.
  std::uint32_t speedMask = 0;
  clsPlayThread* firstThread = nullptr;
  clsPlayThread* spawner = nullptr;      ///< Of a child task: the layer that started it.
  const KEY_INFO* controlKey = nullptr;  ///< The last control key reached; null before the first.
  std::shared_ptr<const clsVa1Format> format;
  std::shared_ptr<clsAnimeTextureData> textureSet;
  const SEQ_INFO* sequence = nullptr;
  const KEY_INFO* spawnKey = nullptr;  ///< Of a child task: the key that started it.
  clsIdTable* groupTable = nullptr;
  clsPlayThread* hitThread = nullptr;  ///< Layers that describe hit areas; the game builds none.
  clsPlayManager* owner = nullptr;     ///< Of a root task: the object that points at it.

 private:
  void dropSequence();
  bool advance(std::int32_t step);
  void followControlKeys();
  bool loopBack(std::int32_t step);
  bool holdEnd(std::int32_t step);
  bool spend(std::int32_t step);
  bool takeSkip(int force);
  bool followSpawnerGroup();
  bool makeRoomFor(const clsPlayThread& thread);
  bool canDraw() const { return view && sequence && firstThread; }
  bool isPlaying(int anime, int seq) const;
};

}  // namespace Anm
