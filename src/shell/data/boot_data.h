// The two compressed files whose members the game binds: "start.lzs" at boot, and "start_vm.lzs"
// when the title first needs the game tables. Their blocks stay until shutdown, since tables and
// textures point into them. The animation banks at their ends are not kept: each is decoded again
// from the compressed bytes that hold it when it is bound, and its pictures whenever they are
// shown. Main thread only; loading blocks.
//
// The game cannot run without them: a missing or damaged file or member is logged and ends it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "library/pack/heap_block.h"
#include "records/byte_reader.h"

/// Read first of all the game's data, so without it there is no game.
inline constexpr char kStartFile[] = "start.lzs";

/// Starts the sound front end and reads "start.lzs", from a content pack if one is usable.
bool first_loading();
/// Reads "start_vm.lzs" and binds the game tables; later calls do nothing. After false the program
/// ends with this frame, and the caller must not go on into the game.
bool first_loadingVM();

/// The first member whose name begins with `name`, or that `name` begins with; null without one.
void* SGgetAD(const char* name);
void* SGgetAD_VM(const char* name);
inline void* SGgetAD_VM2(const char*) { return nullptr; }
/// The same members with their lengths.
std::span<std::uint8_t> startMember(const char* name);
std::span<std::uint8_t> startVmMember(const char* name);

namespace Anm {
class PictureSource;
}
/// An animation bank of a boot file, to be bound with its tables copied: `bytes` may go once it is
/// bound, and `pictures` reads its pixels and palettes again from the compressed file.
struct BootBank {
  std::span<std::uint8_t> bytes;  ///< Into the block, or into `copy`. Empty without the bank.
  HeapBlock copy;                 ///< Decoded again, when the block no longer holds the bank.
  std::shared_ptr<const Anm::PictureSource> pictures;
};
/// Empty for a name that is no bank, and after giveBackBootBanks.
BootBank startBank(const char* name);
BootBank startVmBank(const char* name);

/// Makes the bytes of a "start.lzs" the start data. False, with a log line, when they are damaged.
bool sDecodeStartData(ByteSpan file);
/// Boots from the content pack in use. 1 when it supplied everything, -1 when the base files must.
int LoadMSStartData();
/// Cuts the animation banks off the end of the start block, which nothing binds before the game
/// tables: until then they wait in the compressed file. first_loading calls it.
void cutStartBanks();
/// Cuts the animation banks off the ends of both blocks, and lets go of the compressed bytes that
/// no bound bank reads. first_loadingVM calls it once the banks are bound.
void giveBackBootBanks();
/// Frees both blocks, at shutdown.
void releaseBootData();

/// True while the machine is suspended. File loops ask it while they wait.
bool gStandingby();

// Long loads call these to let a loading indicator move. There is none.
inline void sDrawLoadingInit() {}
inline void sDrawLoadingStart() {}
inline void sDrawLoadingEnd() {}
inline void gDrawNowLoading() {}
inline void gDrawNowLoading2() {}
inline void gDrawNowLoading2_Lock() {}
inline void gDrawNowLoading3() {}
