// The game is a state machine over one number. Most scenes have an entry value, whose function runs
// once, and a running value. A scene or a script leaves by writing another entry value to Mmode.
#pragma once

#include <cstdint>

namespace game_mode {

inline constexpr int kBattleEntry = 10;  ///< On a map that is already loaded.
inline constexpr int kBattle = 11;
inline constexpr int kBattleEntry2 = 12;  ///< The assembly's battles by force come in by these two.
inline constexpr int kBattleEntry3 = 13;
inline constexpr int kBattleInPlaceEntry = 14;  ///< With the units where they stand.
inline constexpr int kTownEntry = 20;
inline constexpr int kTown = 21;
inline constexpr int kTownReturn = 22;
inline constexpr int kTownScriptEntry = 23;  ///< The town starts by waiting for a script.
inline constexpr int kStageGateEntry = 30;
inline constexpr int kStageGate = 31;
inline constexpr int kStageListEntry = 32;  ///< The gate, opened on the chosen area's stages.
inline constexpr int kCampEntry = 40;
inline constexpr int kCamp = 41;
inline constexpr int kAssemblyEntry = 50;
inline constexpr int kAssembly = 51;
inline constexpr int kAssemblyMeetingEntry = 52;
inline constexpr int kAssemblyChamberEntry = 53;
inline constexpr int kSpecialBackground = 54;  ///< A picture behind whatever a script shows.
inline constexpr int kItemWorldGateEntry = 60;
inline constexpr int kItemWorldGate = 61;
inline constexpr int kShopEntry = 70;
inline constexpr int kShop = 71;
inline constexpr int kHospitalEntry = 80;
inline constexpr int kHospital = 81;
inline constexpr int kJudgmentOfficeEntry = 90;
inline constexpr int kJudgmentOffice = 91;
inline constexpr int kTitleEntry = 100;
inline constexpr int kTitle = 101;
inline constexpr int kSaveScreenEntry = 110;
inline constexpr int kSaveScreen = 111;
inline constexpr int kMusicShopEntry = 130;
inline constexpr int kMusicShop = 131;
inline constexpr int kClassChangeEntry = 140;
inline constexpr int kClassChange = 141;
inline constexpr int kPaintShopEntry = 150;
inline constexpr int kPaintShop = 151;
inline constexpr int kCharacterViewerEntry = 1100;
inline constexpr int kCharacterViewer = 1101;
inline constexpr int kBlankEntry = 1200;
inline constexpr int kBlank = 1201;
inline constexpr int kMovieEntry = 1300;
inline constexpr int kMovie = 1301;
inline constexpr int kIdle = 2000;  ///< No scene runs; a script drives what is seen.
inline constexpr int kBootLoadingEntry = 3000;
inline constexpr int kBootLoading = 3001;
inline constexpr int kCreditsEntry = 3100;
inline constexpr int kCredits = 3101;

}  // namespace game_mode

/// A value of game_mode. Any other runs no scene.
inline int Mmode;

/// 1 during the game's one-time initialisation.
inline std::int8_t gs8NowLoading;
/// 1 from the choice of a new game until its first map has been read.
inline std::int8_t s8FirstPlayLoading;
