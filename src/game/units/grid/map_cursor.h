// The input that every map scene shares: moving the cursor, turning and zooming the camera, and
// stepping a value with two keys. Call each once a frame. Main thread only.
#pragma once

#include <cstdint>

struct AO;
struct WORLD_ADM;

/// Where a step leads, in the order of MovePoint2's results.
enum MapDirection { kNoDirection = -1, kTowardLowZ, kTowardLowX, kTowardHighZ, kTowardHighX };

/// The camera distances that the zoom keys step through. The nearer two take the camera's
/// kStandardPitch, the farthest kFarPitch.
inline constexpr int kZoomNear = 750;
inline constexpr int kZoomMiddle = 1200;
inline constexpr int kZoomFar = 1500;
inline constexpr float kFarPitch = -1.0471799f;

/// Cells, both ends included.
struct CellRect {
  std::int16_t minX;
  std::int16_t minZ;
  std::int16_t maxX;
  std::int16_t maxZ;
};
/// Where MoveCharPos keeps its object.
inline CellRect g_RectCs;

/// The change of the camera under way. Stacks of carried units adjust their heights by it.
struct CameraChange {
  int TowerT;       ///< Frames, up to 11, since the camera began to change.
  int CorrectType;  ///< The kind of that change.
};
inline constinit CameraChange cameraChange{};

/// The MapDirection of the held direction button as the camera sees it. With `alternative` the
/// stick counts as a button.
int MovePoint2(WORLD_ADM* camera, bool alternative);
/// Moves the cursor by button, stick or mouse; with `free` it may leave the grid. Returns the
/// frames that a step takes, or 0 while one is under way.
int MovePoint(WORLD_ADM* camera, AO* cursor, int free);
/// The same inside g_RectCs and without the mouse. A `factor` of 0 counts as 1.
int MoveCharPos(WORLD_ADM* camera, AO* object, int frames, float factor);

/// Keeps the camera and the leader's place in the campaign, for the return to the town.
void saveTownCamera();
/// The zoom keys, then rotjob2. Only a `tilted` camera has the far distance.
void rotjob(WORLD_ADM* camera, int tilted);
/// The keys that start a quarter turn.
void rotjob2();
/// Advances a running turn, and the zoom's timer.
void rotjobI(WORLD_ADM* camera);

/// The value, brought into range and stepped by the keys. At an end it stays with `clamp`, and
/// else wraps.
int CsKey(int value, int upKey, int downKey, int min, int max, int clamp, int secondKeys);
/// As CsKey, by `step`, and without bringing the value into range first.
int CsKeyMime(int value, int upKey, int downKey, int min, int max, int step, int clamp,
              int secondKeys);
float CsKeyMime(float value, int upKey, int downKey, float min, float max, float step, int clamp,
                int secondKeys);

/// The height of corner 0-3 of the cube at a world position, else 0. `out` is never written.
int RenderPoint(float x, float z, int corner, void* out);
/// RenderPoint for sets 0-11, corner 0 for set 16, and else 0.
int RenderCS(int on, int set, float x, float z, void* out);

inline constexpr int kBackgroundColours = 24;
extern const int* const paBgColtbl[kBackgroundColours];
/// An index outside the table gives its first colour.
const int* GetBgCol(int index);

/// Shows the frame counter while the debug switches ask for it.
void DebugView();
