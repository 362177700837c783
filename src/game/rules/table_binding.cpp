#include "game/rules/table_binding.h"

#include <cstdint>
#include <utility>

#include "engine/compat/file_io.h"
#include "game/rules/tables.h"
#include "library/pack/read_queue.h"

namespace {

template <typename Header, typename Row>
void bind(const void* image, const Row*& rows, int& count) {
  const auto* header = static_cast<const Header*>(image);
  rows = header ? reinterpret_cast<const Row*>(header + 1) : nullptr;
  count = header ? static_cast<int>(header->rowCount) : 0;
}

/// The file may have grown since it was first read, so it gets a block of its own. That block takes
/// the place of `owned`, the one from the reload before.
void reload(const char* file, void*& owned, const void*& image, void (*binder)()) {
  void* block = Fread2(file, nullptr);
  if (isIntactTable(file, bytesAt(block, ss32FreadSize))) {
    image = block;
    binder();
    std::swap(owned, block);
  }
  if (block) _glFreeHi(block);
}

}  // namespace

void JOBset() { bind<ShortTableHeader>(jobdat_, jobdat, jobs); }
void MITEMset() { bind<ShortTableHeader>(mitemdat_, mitemdat, mitems); }
void JOBHELPset() { bind<ShortTableHeader>(jobhelpdat_, jobhelpdat, jobhelps); }
void MAGICset() { bind<ShortTableHeader>(magicdat_, magicdat, magics); }
void DUNGEONset() { bind<ShortTableHeader>(dungeondat_, dungeondat, dungeons); }
void OMENset() { bind<ShortTableHeader>(omendat_, omendat, omens); }
void OMEN2set() { bind<ShortTableHeader>(omen2dat_, omen2dat, omen2s); }
void PIRATEset() { bind<ShortTableHeader>(piratedat_, piratedat, pirates); }
void HJset() { bind<ShortTableHeader>(HJdat_, HJdat, HJs); }
void WISHset() { bind<ShortTableHeader>(WISHdat_, WISHdat, WISHs); }
void WISH2set() { bind<ShortTableHeader>(WISH2dat_, WISH2dat, WISH2s); }
void JUDGMENTset() { bind<ShortTableHeader>(JUDGMENTdat_, JUDGMENTdat, JUDGMENTs); }
void SENATORset() { bind<ShortTableHeader>(SENATORdat_, SENATORdat, SENATORs); }
void THIEFset() { bind<ShortTableHeader>(THIEFdat_, THIEFdat, THIEFs); }
void ZUKANset() { bind<ShortTableHeader>(ZUKANdat_, ZUKANdat, ZUKANs); }
void MUSICset() { bind<ShortTableHeader>(MUSICdat_, MUSICdat, MUSICs); }
void HABITCOMBset() { bind<LongTableHeader>(HABITCOMBdat_, HABITCOMBdat, HABITCOMBs); }
void HABITCOMB2set() { bind<LongTableHeader>(HABITCOMB2dat_, HABITCOMB2dat, HABITCOMB2s); }
void DKTABLEset() { bind<LongTableHeader>(dktabledat_, dktabledat, dktables); }
void ROOMset() { bind<LongTableHeader>(roomdat_, roomdat, rooms); }
void SENATOR2set() { bind<LongTableHeader>(SENATOR2dat_, SENATOR2dat, SENATOR2s); }
void TOWERset() { bind<LongTableHeader>(TOWERdat_, TOWERdat, TOWERs); }
void COMBset() { bind<LongTableHeader>(COMBdat_, COMBdat, COMBs); }
void GRIPset() { bind<LongTableHeader>(GRIPdat_, GRIPdat, GRIPs); }
void FINALEset() { bind<LongTableHeader>(FINALEdat_, FINALEdat, FINALEs); }
void FLOORENEMYset() { bind<LongTableHeader>(FLOORENEMYdat_, FLOORENEMYdat, FLOORENEMYs); }
void CASTset() { bind<LongTableHeader>(CASTdat_, CASTdat, CASTs); }
void GUESTset() { bind<LongTableHeader>(GUESTdat_, GUESTdat, GUESTs); }
void STORYUNITset() { bind<LongTableHeader>(STORYUNITdat_, STORYUNITdat, STORYUNITs); }
void SHOPset() { bind<LongTableHeader>(SHOPdat_, SHOPdat, SHOPs); }
void HOSPITALset() { bind<LongTableHeader>(HOSPdat_, HOSPdat, HOSPs); }
void MONACTIONset() { bind<LongTableHeader>(MONACTIONdat_, MONACTIONdat, MONACTIONs); }
void HUMANACTIONset() { bind<LongTableHeader>(HUMANACTIONdat_, HUMANACTIONdat, HUMANACTIONs); }

void NAMEset() {
  const auto* header = static_cast<const NameTableHeader*>(NAMEdat_);
  const auto* list = header ? reinterpret_cast<const std::uint16_t*>(header + 1) : nullptr;
  for (int category = 0; category < kNameCategories; ++category) {
    NAMEs[category] = header ? header->counts[category] : 0;
    NAMEsad[category] = list;
    list += NAMEs[category];
  }
  NAMEad = header ? reinterpret_cast<const char*>(list) : "";
}

void DUNGEONreset() {
  static void* owned;
  reload("dungeon.dat", owned, dungeondat_, DUNGEONset);
}

void DKTABLEreset() {
  static void* owned;
  reload("dktable.dat", owned, dktabledat_, DKTABLEset);
}
