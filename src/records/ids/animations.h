// The animations, unit actions and 3D effects that code asks for by number.
#pragma once

/// Ids of 2D animations.
namespace anm {

inline constexpr int kUsurper = 140;
inline constexpr int kUsurperMask = 150;  ///< Drawn over kUsurper until flag::kUsurperUnmasked.
/// The body that classes without an animation of their own dress.
inline constexpr int kSharedHumanoid = 500;
/// Hearts and books over an item-world town's residents.
inline constexpr int kResidentMarker = 6910;
inline constexpr int kCursor = 9000;  ///< The map cursor and its markers.
inline constexpr int kBanners = 9001;
inline constexpr int kMarkers = 9002;     ///< Turn state, counters, level-up and sparkles.
inline constexpr int kConditions = 9003;  ///< Ailment marks, and the senate's votes.
inline constexpr int kClearBackdrop = 9004;
inline constexpr int kSceneActor = 9100;  ///< What a scene actor holds before it is cast.
inline constexpr int kTalkWindow = 9200;

}  // namespace anm

/// What a unit is doing. It shows sequence 10 * action + a digit for its facing.
namespace action {

inline constexpr int kStand = 0;
inline constexpr int kWalk = 1;
inline constexpr int kScripted = 2;  ///< The script has set the sequence itself.
inline constexpr int kTownJump = 3;
inline constexpr int kFourWay = 8;  ///< Always uses four-way facing.
inline constexpr int kWarpOut = 10;
inline constexpr int kWarpIn = 11;
inline constexpr int kIdle = 100;  ///< Ready for battle.
inline constexpr int kJump = 103;
inline constexpr int kCheer = 105;
inline constexpr int kCarried = 106;  ///< Also the flinch after a blast.
inline constexpr int kShoot = 109;
inline constexpr int kCarry = 110;
inline constexpr int kThrow = 113;
inline constexpr int kGeoHit = 115;
inline constexpr int kStartled = 118;

}  // namespace action

/// Ids of 3D effects.
namespace effect {

inline constexpr int kSteal = 1;
inline constexpr int kExplosion = 14;
inline constexpr int kSmoke = 61;
inline constexpr int kSober = 71;
inline constexpr int kWeaponRelease = 100;
inline constexpr int kBlink = 102;
inline constexpr int kManaGain = 115;
inline constexpr int kSummon = 116;
inline constexpr int kHeal = 137;
inline constexpr int kSleep = 140;
inline constexpr int kDrunk = 163;
inline constexpr int kChestOpen = 173;
inline constexpr int kVanish = 186;
inline constexpr int kGeoPanelChange = 187;
/// Drawn with the depth flag, as are kDepthTestedB and kDust.
inline constexpr int kDepthTestedA = 188;
inline constexpr int kBattleFlash = 190;  ///< Takes its texture from the interface's.
inline constexpr int kGeoClear = 195;
inline constexpr int kDepthTestedB = 197;
inline constexpr int kEarlyFlare = 201;  ///< Drawn before the others, as is the next.
inline constexpr int kEarlyBurst = 202;
inline constexpr int kDust = 207;
inline constexpr int kCount = 256;

}  // namespace effect
