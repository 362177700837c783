// A pack of additional content: a pack archive in a folder beside DATA.DAT, holding a boot data
// file of its own ("start.lzs", the base one with the pack's rows added) and the cut-in pack.
#pragma once

#include <string_view>

namespace content_pack {

/// Formatted with the folder word and the pack's number, 0 to 17.
inline constexpr char kPathFormat[] = "/PSP/GAME/%s/DL_US_%02d.EDAT";
inline constexpr char kFolderWord[] = "KXTA73920";
inline constexpr int kPacks = 18;

/// The data builder sends a pack's own members of the boot data under this prefix, with the pack's
/// number ("pack01/dungeon.dat"); they take the place of their namesakes in the pack's copy.
inline constexpr char kMemberPrefixFormat[] = "pack%02d/";
inline constexpr std::string_view kMemberPrefixStart = "pack";
inline constexpr std::size_t kMemberPrefixSize = 7;

}  // namespace content_pack
