// One thing seen on a map or in a scene: a position, a facing, a motion and one visual.
// Main thread only. A cell is 12 world units wide, y points down, and angles are in degrees.
// A zeroed AO is valid and unbound. An operation that needs a visual does nothing without it.
#pragma once

#include <cstdint>

namespace Anm {
class clsPlayManager3D;
}
struct Char3dSlot;
struct ITEM;
struct STATUS;
struct WORLD_ADM;

inline constexpr int kCellSize = 12;
/// The body, the seven weapon types and one spare.
inline constexpr int kGroupSlots = 9;
inline constexpr int kNoMapLayer = 255;
inline constexpr int kNoCurveSlot = 255;

struct WorldPos {
  float x;
  float y;
  float z;

  bool operator==(const WorldPos&) const = default;
};

/// Values of AO::kind.
enum BoundVisual { kBoundNothing, kBoundSprite, kBoundModel, kBoundMotionOnly };
enum FacingMode { kFacingFixed, kFacingFourWay, kFacingEightWay, kFacingOwnBack };
enum ShadowMode { kShadowNone, kShadowOnGround, kShadowAtLowest };
/// Values of AO::speedMode and AO::verticalMode.
enum SpeedChange { kSpeedSteady, kSpeedGrowing, kSpeedShrinking };
enum CurveKind { kCurveNone, kCurveCircle, kCurvePath };
/// Values of AO::objectKind.
enum ObjectKind { kObjectNone, kObjectCannon, kObjectTurret, kObjectBattery, kObjectSymbol };

/// The values of AO::poseNo that the program sets itself; scripts use many more.
enum Pose {
  kPoseFourWay = 8,  ///< Has four views whatever the facing mode.
  kPoseIdle = 100,
  kPoseVictory = 105,
  kPoseCarried = 106,
  kPoseLifting = 110,
  kPoseCarrying = 113,
};

/// While it is on, objects change their sequences after a delay that grows with their index.
inline std::uint8_t AnmObj_MukiMode;

/// The palette of a weapon's sprite in somebody's hand.
int heldWeaponPalette(const ITEM& weapon);

struct AO {
  // Binding a visual. Release the old one first: these take a new player from the pool.
  void set_anmfile(int anime, int palette, int sequence);
  /// By class.
  void set_anmfile2(int classId);
  /// By class, with an offset on its animation. A negative palette means the class's own.
  void set_anmfile2_ex(int classId, int offset, int palette);
  /// By item.
  void set_anmfile3(int itemId);
  void set_noanmfile(int anime, int palette, int sequence);
  /// Returns 1 when every model slot is taken, else 0.
  int set_3dobjfile(int model, WORLD_ADM* camera);
  void destroy_();

  // Changing the animation of the player that the object already has.
  void set_anmfile_(int anime, int palette, int sequence);
  void set_anmfile4(int classId);
  void set_anmfile4_ex(int classId, int offset);

  // The layers of a sprite.
  void set_group(int slot, int anime, int palette);
  /// As set_group, without the conversion for the current skin.
  void set_group_wep(int slot, int anime, int palette, int paletteOffset);
  void set_groupview(int slot, int on);
  /// Shows the equipped weapon's layer and hides the other weapons'.
  void set_RenderWepon();
  /// Keeps a weapon whose sprite depends on the facing up to date.
  void set_WeponMuki();
  /// Shows the weapon layer that the animation belongs to: mode 1 alone, mode 2 with the body.
  void set_RenderGroup(int mode, int anime);
  void set_RenderGroup2(int mode, int anime, int palette, int group);

  // Display.
  void setview(int on);
  /// As setview, and restarts or stops the animation.
  void setview2(int on);
  void delayplay(int pose, int frames);
  void playspeed(float factor);
  /// The depth offset of one layer, or with group 0 of the whole object.
  void zplus(int offset, int group);
  void scale(float x, float y, int frames);
  /// Turns the sprite on the screen by an angle; rotatez2 turns it to one.
  void rotatez(float angle, float pivotX, float pivotY, int frames);
  void rotatez2(float angle, float pivotX, float pivotY, int frames);
  /// 128 is neutral.
  void color(int r, int g, int b, int a, int frames);
  /// Of a model.
  void setpal(int palette);
  /// The position, with that of the parent it is linked under.
  void GetPos(WorldPos* out);
  int GetClip();

  // Motion. A move of 0 frames places the object at once.
  void moveto(float x, float y, float z, float frames);
  /// A move whose speed changes by `factor` every `period` frames.
  void moveto2(float x, float y, float z, float frames, float factor, int period);
  /// A jump that rises `arc` above its start.
  void Jmove(float x, float y, float z, float arc, float frames);
  void Jmove2(float x, float y, float z, float arc, float frames, float factor, int period);
  void Jmove3(float x, float y, float endY, float z, float arc, float frames, float factor,
              int period, float riseFactor, int risePeriod);
  void movestop(int keepVertical);
  /// Makes the position the move target, the home and the ground.
  void home();
  /// Snaps to the middle of the cell.
  void center();
  void set_panelpos();
  /// Gives the classes that have a back view of their own the facing mode for it.
  void set_MukiMode3();

  // Each frame.
  /// With `climb` an object below the ground rises to it slowly.
  void job_(WORLD_ADM* camera, int climb);
  void job2d_();
  void cmove();
  /// Turns, and picks the sequence for the camera: four views, eight, or four with a back view.
  void muki(WORLD_ADM* camera);
  void muki2(WORLD_ADM* camera);
  void muki3(WORLD_ADM* camera);
  /// Hands the position, facing and faders to the model; set_3dinfo2 the position alone.
  void set_3dinfo();
  void set_3dinfo2();
  void render(WORLD_ADM* camera, int depth);
  /// The step of an object that job_ does not run. It ignores its arguments and returns 1.
  int render2(float x = 0, float y = 0, float z = 0, const int* rgba = nullptr);

  Anm::clsPlayManager3D* player;  ///< Owned.
  Char3dSlot* modelSlot;          ///< Owned.
  STATUS* status;                 ///< Null for an object that is no unit.
  std::uint8_t kind;
  std::uint8_t active;
  std::uint8_t chrNo;  ///< Its index in its array.

  WorldPos pos;
  WorldPos homePos;
  float groundY;
  std::int16_t cellX;
  std::int16_t cellZ;
  std::uint8_t mapLayer;
  WorldPos undoPos;  ///< Where it was placed, or stood when its move began.
  std::int16_t undoFacing;

  WorldPos velocity;
  float gravity;  ///< In a profiled jump: the base vertical speed.
  float apexSpeed;
  std::int8_t landsOnGround;  ///< While above 0 a fall ends at groundY.
  float jumpDrop;             ///< From the apex down to the landing.
  std::int16_t apexCountdown;
  std::int16_t jumpHalfLength;
  float verticalFactor;
  float verticalMultiplier;
  std::uint8_t verticalMode;
  std::int8_t verticalPeriod;

  WorldPos moveTarget;
  WorldPos moveStep;
  std::uint16_t moveFrames;  ///< Left.
  float speedFactor;
  WorldPos speedMultiplier;
  std::int16_t acceleratedFrames;  ///< The length of an accelerated move; 0 in a plain one.
  std::int8_t speedMode;
  std::int8_t speedPeriod;

  std::int32_t curveKind;
  std::int32_t curveFrames;  ///< Left.
  std::int32_t curveLength;
  std::uint8_t curveSlot;
  const WorldPos* circleFollow;  ///< Added to the circle's centre when not null.
  WorldPos circleCentre;
  float circleAngle;
  float circleAngleStep;
  float startRadius;
  float endRadius;

  std::int16_t facing;  ///< What shownFacing turns toward, by 15 degrees a frame.
  std::int16_t shownFacing;
  std::int16_t turnFrames;  ///< Left of a timed turn.
  std::int16_t turnStart;
  std::int16_t turnLength;
  std::int16_t spinFrames;
  float spinSpeed;
  float spinAngle;
  std::int16_t modelFacing;  ///< Of the unit whose look a scene actor took.
  std::int16_t carryFacingOffset;
  std::int16_t facingSector;  ///< As the camera sees it.
  std::int8_t facingMode;

  std::int16_t objectKind;
  std::int16_t aimedUnit;  ///< -1 for none. A turret shoots while it has one.
  float turretPitch;
  float turretYaw;
  float turretTargetPitch;
  float turretTargetYaw;

  std::int16_t animeNo;
  std::int16_t bodyAnime;
  std::int16_t sourceId;  ///< The class or item that the visual was made from.
  std::int16_t classRow;  ///< Its row in the class or item table.
  std::int16_t visualKind;
  std::int16_t palette;
  std::int16_t poseNo;
  std::int16_t poseTime;  ///< Frames until a map unit goes back to its standing pose.
  std::int16_t delayedPose;
  std::int16_t delayFrames;
  std::int16_t wantedSequence;
  std::int16_t shownSequence;
  std::uint8_t sequenceOption;
  std::int16_t vanishFrames;  ///< It blinks while this runs down, and then it is gone.
  std::uint8_t groupHidden[kGroupSlots];
  std::uint8_t visible;
  std::int8_t screenLayer;  ///< It lives on the screen, not in the world.
  std::int32_t depthOffset;
  std::uint8_t shadowMode;
  float shadowWidth;
  float shadowDepth;

  // Copied from the STATUS.
  std::int8_t weaponType;
  std::uint8_t weaponLook;
  std::uint8_t moveKind;

  // What was last worked out, so that a frame in which nothing changes costs little.
  WorldPos lastPlaced;
  std::uint8_t shadowDirty;
  std::int16_t cachedSector;
  std::uint16_t cachedPose;
  std::uint8_t cachedWeaponFacing;
  struct {
    std::int32_t quadrant;
    std::int32_t depth;
    std::int32_t baseDepth;
    float x;
    float z;
  } renderCache;
};
