// The sound effects, music and voices that code asks for. The numbers are ids of the sound tables.
#pragma once

namespace se {

inline constexpr int kAccept = 1;
inline constexpr int kCursor = 3;
inline constexpr int kRefuse = 4;
inline constexpr int kCancel = 7;
inline constexpr int kPage = 9;  ///< Next page, tab or character.
inline constexpr int kMiss = 12;
inline constexpr int kGain = 15;  ///< An item is bought, sold, stolen or won.
inline constexpr int kChestOpen = 16;
inline constexpr int kLevelUp = 23;  ///< Also any other good news.
inline constexpr int kClear = 24;    ///< A gate is reached or the bonus gauge fills.
inline constexpr int kFanfare = 25;
inline constexpr int kTally = 26;  ///< One tick of a counter.
inline constexpr int kStageClear = 27;
inline constexpr int kDiscovery = 28;
inline constexpr int kLift = 31;
inline constexpr int kThrow = 32;
inline constexpr int kThrownLanding = 33;
inline constexpr int kShift = 50;  ///< A skill's shape turns; a resident moves.
inline constexpr int kGeoClearChime = 52;
inline constexpr int kFailure = 81;
inline constexpr int kHitLight = 101;
inline constexpr int kHitMedium = 102;
inline constexpr int kHitHeavy = 103;
inline constexpr int kHitCrushing = 104;
inline constexpr int kJump = 105;
inline constexpr int kRumble = 110;
inline constexpr int kBlastSmall = 201;
inline constexpr int kBlastMedium = 203;
inline constexpr int kBlastLarge = 204;
inline constexpr int kExplosion = 205;
inline constexpr int kGeoDamage = 209;
inline constexpr int kPhone = 304;
inline constexpr int kCannonShot = 305;
inline constexpr int kGeoClearBurst = 306;
inline constexpr int kGeoClearRise = 309;
inline constexpr int kAnnouncement = 400;
inline constexpr int kBlink = 404;  ///< A unit jumps to a panel by a skill.
inline constexpr int kHeal = 414;
inline constexpr int kStrike = 417;  ///< A combo, a critical hit or a call to arms.
inline constexpr int kAppear = 710;
inline constexpr int kSnore = 715;
inline constexpr int kGeoClearFinish = 912;
inline constexpr int kDistribute = 913;

}  // namespace se

/// 1 to 99 play on the music channel; from 101 on, song (n - kSongBase) on the song channel.
namespace bgm {

inline constexpr int kSilence = 0;
inline constexpr int kGameOver = 1;
inline constexpr int kAssembly = 10;
inline constexpr int kAssemblyBattle = 20;
inline constexpr int kItemWorldDefault = 25;
inline constexpr int kPirates = 26;
inline constexpr int kReprisedSong = 49;  ///< Counts as kReprisedSongListed in the music shop.
inline constexpr int kRebirth = 52;
inline constexpr int kMusicShop = 53;
inline constexpr int kTitle = 55;
inline constexpr int kShortTheme = 56;  ///< Counts as kShortThemeListed.
inline constexpr int kShortThemeListed = 57;
inline constexpr int kLastTrack = 99;
inline constexpr int kSongBase = 100;
inline constexpr int kStopSong = 100;
inline constexpr int kOpeningSong = 101;  ///< Counts as kOpeningSongListed.
inline constexpr int kHardWorldDefault = 105;
inline constexpr int kOpeningSongListed = 107;
inline constexpr int kReprisedSongListed = 108;
inline constexpr int kRandom = 120;         ///< A slot setting: any bought track.
inline constexpr int kAssemblyAlias = 127;  ///< Prepared as kAssembly.
inline constexpr int kClosingSongListed = 152;
inline constexpr int kClosingSong = 153;      ///< Counts as kClosingSongListed.
inline constexpr int kItemWorld = 255;        ///< Whatever the player chose for the item world.
inline constexpr int kItemWorldWide = 65535;  ///< The same request as a 16-bit operand.

}  // namespace bgm

namespace voice {

inline constexpr int kTownsfolkFirst = 64;  ///< The voices of classes 2923 to 2927, in order.
inline constexpr int kTownsfolkLast = 68;
inline constexpr int kSample = 101;       ///< Played by the volume option.
inline constexpr int kSecretStart = 305;  ///< The title's code was entered.

// A senator's yes to a bill; its no is the next voice.
inline constexpr int kEmberdrakeYes = 7101;
inline constexpr int kDormouseYes = 7111;
inline constexpr int kHoneybearYes = 7121;
inline constexpr int kGloamcatYes = 7131;
inline constexpr int kBellYes = 7151;  ///< Bellgolems and Barrowkin alike.
/// In the order of cls::kFactions.
inline constexpr int kFactionYes[] = {kDormouseYes, kGloamcatYes,   kBellYes,
                                      kBellYes,     kEmberdrakeYes, kHoneybearYes};

// The lists of a character's voice set, for SndVoice_RandomPlay.
inline constexpr int kKindAttack = 0;
inline constexpr int kKindDecide = 1;
inline constexpr int kKindFinish = 2;
inline constexpr int kKindSupport = 3;
inline constexpr int kKindMagic = 4;
inline constexpr int kKindJump = 5;
inline constexpr int kKindLift = 6;
inline constexpr int kKindThrow = 7;
inline constexpr int kKindCount = 8;

}  // namespace voice
