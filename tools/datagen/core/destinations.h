// The places that a job can send a file to. The build assembles each container from whatever was
// sent to it; one that gets nothing is left out.
#pragma once

#include <cstddef>
#include <cstdint>

namespace datagen {

enum class Container : std::uint8_t {
  kLoose,      ///< A file of its own beside the executable.
  kDataIndex,  ///< An entry of DATA.DAT, as every container below is in its turn.
  kPack,
  kArchive,
  kBootData,
  kAnimationBank,  ///< A member of the boot data that gathers animation files.
  kReport,         ///< A file for the developer, beside the builder rather than in the game.
  kNote,           ///< A few lines that the builder prints when it assembles the game.
};

struct Destination {
  Container container;
  const char* file = "";
  std::size_t largestMember = SIZE_MAX;  ///< The size of the buffer that the game reads one into.
};

namespace to {

inline constexpr Destination kLoose{Container::kLoose};
inline constexpr Destination kData{Container::kDataIndex};
inline constexpr Destination kReport{Container::kReport};
inline constexpr Destination kNote{Container::kNote};

inline constexpr Destination kStart{Container::kBootData, "start.lzs"};
inline constexpr Destination kStartVm{Container::kBootData, "start_vm.lzs"};

/// The three animation banks that stay loaded. See animations/animation.h.
inline constexpr Destination kInterfaceBank{Container::kAnimationBank, "anm0000.dat"};
inline constexpr Destination kUnitBank{Container::kAnimationBank, "anm0001.dat"};
inline constexpr Destination kPropBank{Container::kAnimationBank, "anm0002.dat"};

inline constexpr Destination kTxpPack{Container::kPack, "txpPack.dat"};
inline constexpr Destination kTxpPackPc{Container::kPack, "txpPack_PC.dat"};
inline constexpr Destination kAnmPack{Container::kPack, "anmPack.dat"};
inline constexpr Destination kShortAnimePack{Container::kPack, "shortAnimePack.dat"};
inline constexpr Destination kCutinPack{Container::kPack, "cutinPack.dat", 524288};
inline constexpr Destination kScriptPack{Container::kPack, "scriptPack.dat"};
inline constexpr Destination kMapPack{Container::kPack, "mapPack.dat"};

inline constexpr Destination kUiTextures{Container::kArchive, "UItxp.dat"};
inline constexpr Destination kFaces{Container::kArchive, "WFPack_PC.dat"};
inline constexpr Destination kNewFont{Container::kArchive, "fontData_New.dat"};
inline constexpr Destination kClassicFont{Container::kArchive, "fontData_Old.dat"};
inline constexpr Destination kStaffRoll{Container::kArchive, "StaffRoll.dat"};
inline constexpr Destination kMusic{Container::kArchive, "bgm.dat"};
inline constexpr Destination kSoundEffects{Container::kArchive, "se.dat"};
inline constexpr Destination kMessagesEn{Container::kArchive, "msg_en.dat"};
inline constexpr Destination kMessagesJp{Container::kArchive, "msg_jp.dat"};
inline constexpr Destination kVoicesEn{Container::kArchive, "voice_en.dat"};
inline constexpr Destination kVoicesJp{Container::kArchive, "voice_jp.dat"};

}  // namespace to
}  // namespace datagen
