/*
 * Points the spans of the shared table record at rows inside file images, without copying them.
 * Each binder takes its own image pointer, reads the count from the header and treats the bytes
 * behind it as rows. The two reset functions go further: they read a file again, check it, and
 * only then set the image and call the binder.
 */
#include "game/rules/table_binding.h"

#include <cstdint>
#include <utility>

#include "engine/compat/file_io.h"
#include "game/rules/tables.h"
#include "library/pack/read_queue.h"

namespace {

// Row follows from the span, but Header is chosen by hand. It decides how the count is read and
// where the rows begin, so it must be the header type that the file was checked with.
template <typename Header, typename Row>
void bind(const void* image, std::span<const Row>& rows) {
  const auto* header = static_cast<const Header*>(image);
  if (header) {
    rows = {reinterpret_cast<const Row*>(header + 1), static_cast<std::size_t>(header->rowCount)};
  } else {
    // Without an image the old rows must go too, or lookups would still reach them.
    rows = {};
  }
}

/// The file may have grown since it was first read, so it gets a block of its own. That block takes
/// the place of `owned`, the one from the reload before.
void reload(const char* file, void*& owned, const void*& image, void (*binder)()) {
  void* block = Fread2(file, nullptr);
  // The size comes from a global and not from the call, so keep this check directly behind the
  // read.
  if (isIntactTable(file, bytesAt(block, ss32FreadSize))) {
    image = block;
    // The binder reads the global that `image` refers to, so the pointer has to be set first.
    binder();
    // Now `block` is the one from the reload before, which the table no longer uses; after a
    // refusal it is still the new one. The single free below serves both cases. Row pointers from
    // before a reload must not be kept.
    std::swap(owned, block);
  }
  if (block) _glFreeHi(block);
}

}  // namespace

void JOBset() { bind<ShortTableHeader>(jobdat_, table_store::bound.jobdat); }
void MITEMset() { bind<ShortTableHeader>(mitemdat_, table_store::bound.mitemdat); }
void JOBHELPset() { bind<ShortTableHeader>(jobhelpdat_, table_store::bound.jobhelpdat); }
void MAGICset() { bind<ShortTableHeader>(magicdat_, table_store::bound.magicdat); }
void DUNGEONset() { bind<ShortTableHeader>(dungeondat_, table_store::bound.dungeondat); }
void OMENset() { bind<ShortTableHeader>(omendat_, table_store::bound.omendat); }
void OMEN2set() { bind<ShortTableHeader>(omen2dat_, table_store::bound.omen2dat); }
void PIRATEset() { bind<ShortTableHeader>(piratedat_, table_store::bound.piratedat); }
void HJset() { bind<ShortTableHeader>(HJdat_, table_store::bound.HJdat); }
void WISHset() { bind<ShortTableHeader>(WISHdat_, table_store::bound.WISHdat); }
void WISH2set() { bind<ShortTableHeader>(WISH2dat_, table_store::bound.WISH2dat); }
void JUDGMENTset() { bind<ShortTableHeader>(JUDGMENTdat_, table_store::bound.JUDGMENTdat); }
void SENATORset() { bind<ShortTableHeader>(SENATORdat_, table_store::bound.SENATORdat); }
void THIEFset() { bind<ShortTableHeader>(THIEFdat_, table_store::bound.THIEFdat); }
void ZUKANset() { bind<ShortTableHeader>(ZUKANdat_, table_store::bound.ZUKANdat); }
void MUSICset() { bind<ShortTableHeader>(MUSICdat_, table_store::bound.MUSICdat); }
void HABITCOMBset() { bind<LongTableHeader>(HABITCOMBdat_, table_store::bound.HABITCOMBdat); }
void HABITCOMB2set() { bind<LongTableHeader>(HABITCOMB2dat_, table_store::bound.HABITCOMB2dat); }
void DKTABLEset() { bind<LongTableHeader>(dktabledat_, table_store::bound.dktabledat); }
void ROOMset() { bind<LongTableHeader>(roomdat_, table_store::bound.roomdat); }
void SENATOR2set() { bind<LongTableHeader>(SENATOR2dat_, table_store::bound.SENATOR2dat); }
void TOWERset() { bind<LongTableHeader>(TOWERdat_, table_store::bound.TOWERdat); }
void COMBset() { bind<LongTableHeader>(COMBdat_, table_store::bound.COMBdat); }
void GRIPset() { bind<LongTableHeader>(GRIPdat_, table_store::bound.GRIPdat); }
void FINALEset() { bind<LongTableHeader>(FINALEdat_, table_store::bound.FINALEdat); }
void FLOORENEMYset() { bind<LongTableHeader>(FLOORENEMYdat_, table_store::bound.FLOORENEMYdat); }
void CASTset() { bind<LongTableHeader>(CASTdat_, table_store::bound.CASTdat); }
void GUESTset() { bind<LongTableHeader>(GUESTdat_, table_store::bound.GUESTdat); }
void STORYUNITset() { bind<LongTableHeader>(STORYUNITdat_, table_store::bound.STORYUNITdat); }
void SHOPset() { bind<LongTableHeader>(SHOPdat_, table_store::bound.SHOPdat); }
void HOSPITALset() { bind<LongTableHeader>(HOSPdat_, table_store::bound.HOSPdat); }
void MONACTIONset() { bind<LongTableHeader>(MONACTIONdat_, table_store::bound.MONACTIONdat); }
void HUMANACTIONset() { bind<LongTableHeader>(HUMANACTIONdat_, table_store::bound.HUMANACTIONdat); }

// The offsets of all categories lie in one run behind the header, and the text follows. With
// counts of 3 and 2, the first category gets offsets 0 to 2, the second 3 and 4.
void NAMEset() {
  const auto* header = static_cast<const NameTableHeader*>(NAMEdat_);
  const auto* list = header ? reinterpret_cast<const std::uint16_t*>(header + 1) : nullptr;
  GameTables& tables = table_store::bound;
  for (int category = 0; category < kNameCategories; ++category) {
    const std::size_t count = header ? header->counts[category] : 0;
    tables.NAMEsad[category] = {list, count};
    list += count;
  }
  // `list` has moved past the last offset, which is where the text starts.
  tables.NAMEad = header ? reinterpret_cast<const char*>(list) : "";
}

void DUNGEONreset() {
  // Null until the first successful reload, so the image that was bound before it is not freed
  // here.
  static void* owned;
  reload("dungeon.dat", owned, dungeondat_, DUNGEONset);
}

void DKTABLEreset() {
  static void* owned;
  reload("dktable.dat", owned, dktabledat_, DKTABLEset);
}
