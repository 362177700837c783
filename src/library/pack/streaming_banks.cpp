/*
 * Streams animations and pictures from packs into a fixed set of banks without blocking the game.
 * A load clears its bank and queues a read; VolatileMem_Main then steps each bank through reading,
 * decoding in slices where the member is packed, and binding to an animation table or texture.
 * Banks that want a packed animation another bank is already loading are chained behind it and
 * become idle together with it. Pictures still in use when their bank is cleared move to a retired
 * list, which VolatileMem_Main empties as their users let go.
 */
#include "library/pack/streaming_banks.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>
#include <vector>

#include "library/anim/bank.h"
#include "library/draw/txp.h"
#include "library/host.h"
#include "library/pack/lzss.h"
#include "library/pack/pack.h"
#include "platform/log.h"
#include "records/ids/flags.h"

namespace {

constexpr int kNoBank = -1;

enum class Kind { kAnime, kBustUp, kBackground, kPackedAnime, kPackedShortAnime };

struct stcVolatileMemBank {
  bool isPicture() const { return kind == Kind::kBustUp || kind == Kind::kBackground; }
  // True for a bank with its own read, whether or not others are chained behind it. Waiting banks
  // are busy too but are never stepped.
  bool isLoadingItself() const { return busy && linkSource == kNoBank; }

  char name[64] = {};
  VelFs* pack = nullptr;
  Kind kind = Kind::kAnime;
  HeapBlock data;  ///< The member as read, and later as decoded.
  int table = 0;
  clsTxp* texture = nullptr;
  intrusive_ptr<CGraTex> picture;  ///< What was made from `data`, and reads it.
  int readId = kNoRead;
  bool busy = false;
  bool decodePending = false;
  AnimeDataDecode decode;  ///< Has an output once it has started.
  int next = kNoBank;
  int linkSource = kNoBank;  ///< The bank before this one in a chain that waits for one file.
};
using Bank = stcVolatileMemBank;

/// The bytes of a released picture, kept for as long as something can still draw it.
struct RetiredPicture {
  HeapBlock data;
  intrusive_ptr<CGraTex> picture;
};

std::array<Bank, kStreamingBanks> ssVolatileMemBank;
std::vector<RetiredPicture> retiredPictures;
VelFs texturePack;
VelFs animePack;
VelFs shortAnimePack;

bool isBank(int bank) { return bank >= 0 && bank < kStreamingBanks; }
bool isTable(int table) { return table >= 0 && table < Anm::kBankTableCount; }

/// Takes a waiting bank out of its chain; those behind it go on waiting.
void unlink(const Bank& bank) {
  ssVolatileMemBank[bank.linkSource].next = bank.next;
  if (bank.next != kNoBank) ssVolatileMemBank[bank.next].linkSource = bank.linkSource;
}

void clearBank(int number) {
  Bank& bank = ssVolatileMemBank[number];
  // The queue writes straight into `data`, so the read must be over before that can be freed.
  VelFile_Wait(bank.readId);
  if (bank.linkSource != kNoBank) {
    unlink(bank);
  } else {
    // Clearing the head of a chain ends the wait of the banks behind it as well, although nothing
    // was loaded for them.
    VolatileMem_CompleteAnimeLink(number);
  }
  Anm::releaseTablesBoundTo(bank.data.data());
  // The picture reads from `data`, so both go to the retired list together instead of being freed
  // here.
  if (bank.picture) retiredPictures.push_back({std::move(bank.data), std::move(bank.picture)});
  bank = {};
}

Bank& sLoadOnVolatileMem(int number, const char* name, VelFs& pack, Kind kind) {
  clearBank(number);
  Bank& bank = ssVolatileMemBank[number];
  copyUpperCase(bank.name, name);
  bank.pack = &pack;
  bank.kind = kind;
  bank.busy = true;

  const int size = pack.GetSize(bank.name);
  if (size >= 0) bank.data = HeapBlock(size);
  if (bank.data) bank.readId = pack.Read(bank.name, bank.data.data(), size, 0);
  // A failed load leaves the bank busy without a read id; the next stepBank sees that and clears
  // it.
  if (bank.readId == kNoRead) {
    err_printf("The file %s could not be streamed.\n", bank.name);
    bank.data.reset();
  }
  return bank;
}

void loadPicture(int number, clsTxp* texture, const char* name, Kind kind) {
  if (!isBank(number)) return;
  VelFs& pack = host::isNewSkin() ? host::newSkinTexturePack() : texturePack;
  sLoadOnVolatileMem(number, name, pack, kind).texture = texture;
}

void loadPackedAnime(int number, int table, const char* name, VelFs& pack, Kind kind) {
  if (!isBank(number) || !isTable(table)) return;
  const int source = VolatileMem_CheckReadAnimeBank(name);
  if (source != kNoBank && source != number) {
    VolatileMem_AnimeLink(number, source);
    // Set after linking, because VolatileMem_AnimeLink clears the bank first. A linked bank gets
    // no data or table of its own.
    ssVolatileMemBank[number].kind = kind;
    return;
  }
  Bank& bank = sLoadOnVolatileMem(number, name, pack, kind);
  bank.table = table;
  bank.decodePending = true;
}

int tokensPerSlice() {
  constexpr int kUsual = 10240;
  // The first flag that is set wins: half gives 5120 tokens, a fifth 2048, a tenth 1024 and double
  // 20480. With half and double both set it is 5120.
  if (host::gameFlag(flag::kDecodeSliceHalf)) return kUsual / 2;
  if (host::gameFlag(flag::kDecodeSliceFifth)) return kUsual / 5;
  if (host::gameFlag(flag::kDecodeSliceTenth)) return kUsual / 10;
  if (host::gameFlag(flag::kDecodeSliceDouble)) return kUsual * 2;
  return kUsual;
}

/// False when the member is damaged.
bool decodeSlice(Bank& bank) {
  // Runs once per member, since the output exists from then on. The decoder goes on reading from
  // `data`, which must stay in place until the last slice.
  if (!bank.decode.output && !DecodeAnimeData_Init(bank.decode, bank.data.bytes(), bank.name)) {
    return false;
  }
  // True here means that tokens remain for a later turn, not that decoding is finished.
  if (!DecodeAnimeData_Main(bank.decode, tokensPerSlice())) return true;
  if (!bank.decode.decoder.isComplete()) {
    err_printf("The compressed file %s is damaged.\n", bank.name);
    return false;
  }
  // The decoded block replaces the compressed one, and the decode state is reset along with it.
  bank.data = std::exchange(bank.decode, {}).output;
  bank.decodePending = false;
  return true;
}

void bind(Bank& bank) {
  if (!bank.isPicture()) {
    g_AnmAdmTbl[bank.table].mSetAnimeFile(bank.data.data(), bank.data.size(), bank.name);
  } else if (bank.texture->makeChecked(bank.data.data(), bank.data.size(), bank.name)) {
    bank.picture = bank.texture->adapter;
  }
}

void stepBank(int number) {
  Bank& bank = ssVolatileMemBank[number];
  // A busy bank without a read id is one whose read was refused. The id is therefore kept all
  // through decoding, or this line would clear the bank between slices.
  if (bank.readId == kNoRead) return clearBank(number);
  if (!bank.pack->isIdle(bank.readId)) return;
  if (bank.decodePending) {
    if (!decodeSlice(bank)) clearBank(number);
    // At most one slice is decoded per turn, and binding waits for the turn after the last one.
    return;
  }
  bank.readId = kNoRead;
  // Binding comes before the banks are marked idle, so whoever sees an idle bank finds its table
  // or texture already set.
  bind(bank);
  VolatileMem_CompleteAnimeLink(number);
}

void readAheadAndWait(int animation) {
  char name[16];
  std::snprintf(name, sizeof name, "anm%04d.lzs", animation);
  const int id = gSetUMDCacheAnm(name);
  // A refused read-ahead is idle at once and skips the loop. Otherwise the indicator is drawn on
  // every second turn.
  for (int turn = 1; !gUMDCacheAnm_IsIdle(id); turn ^= 1) {
    VelFile_Main();
    if (turn == 0) host::drawLoadingIndicator();
  }
}

}  // namespace

void VolatileMem_Initialize() {
  VolatileMem_ReleaseAll();
  openVolatileImage();
  host::openNewSkinTexturePack();
  texturePack.Init("txpPack.dat");
  animePack.Init("anmPack.dat");
  shortAnimePack.Init("shortAnimePack.dat");
}

void VolatileMem_Finalize() {
  // Waits for each bank's read, so the packs are closed only after the banks are done with them.
  VolatileMem_ReleaseAll();
  retiredPictures = std::vector<RetiredPicture>();
  host::closeNewSkinTexturePack();
  for (VelFs* const pack : {&texturePack, &animePack, &shortAnimePack}) pack->Finalize();
  closeVolatileImage();
}

void VolatileMem_LoadAnime(int bank, int table, const char* name) {
  if (!isBank(bank) || !isTable(table)) return;
  sLoadOnVolatileMem(bank, name, animePack, Kind::kAnime).table = table;
}

void VolatileMem_LoadAnimeLZS(int bank, int table, const char* name) {
  loadPackedAnime(bank, table, name, animePack, Kind::kPackedAnime);
}

void VolatileMem_LoadShortAnimeLZS(int bank, int table, const char* name) {
  loadPackedAnime(bank, table, name, shortAnimePack, Kind::kPackedShortAnime);
}

void VolatileMem_LoadBustUp(int bank, clsTxp* texture, const char* name) {
  loadPicture(bank, texture, name, Kind::kBustUp);
}

void VolatileMem_LoadBG(int bank, clsTxp* texture, const char* name) {
  loadPicture(bank, texture, name, Kind::kBackground);
}

bool VolatileMem_IsIdle(int bank) {
  return !isBank(bank) || !(ssVolatileMemBank[bank].busy || ssVolatileMemBank[bank].decodePending);
}

bool VolatileMem_IsIdleAll() {
  for (int bank = 0; bank < kStreamingBanks; ++bank) {
    if (!VolatileMem_IsIdle(bank)) return false;
  }
  return true;
}

void VolatileMem_Wait(int bank) {
  while (!VolatileMem_IsIdle(bank)) {
    host::standBy();
    VolatileMem_Main();
  }
}

void VolatileMem_ReleaseBank(int bank) {
  // A bank without data, such as one waiting in a chain, is left as it is.
  if (isBank(bank) && ssVolatileMemBank[bank].data) clearBank(bank);
}

void VolatileMem_ReleaseAll() {
  for (int bank = 0; bank < kStreamingBanks; ++bank) clearBank(bank);
}

void VolatileMem_Main() {
  for (int bank = 0; bank < kStreamingBanks; ++bank) {
    if (ssVolatileMemBank[bank].isLoadingItself()) stepBank(bank);
  }
  std::erase_if(retiredPictures,
                [](const RetiredPicture& retired) { return retired.picture->refCount() == 1; });
  VelFile_Main();
}

int VolatileMem_CheckReadAnimeBank(const char* name) {
  for (int number = 0; number < kStreamingBanks; ++number) {
    const Bank& bank = ssVolatileMemBank[number];
    // Finished banks do not match, since they are no longer busy; neither does one whose read was
    // refused, since it has no data.
    if (bank.isLoadingItself() && bank.data && !bank.isPicture() &&
        strcmp_careless(bank.name, name) == 0) {
      return number;
    }
  }
  return kNoBank;
}

void VolatileMem_AnimeLink(int bank, int source) {
  if (!isBank(bank) || !isBank(source) || bank == source) return;
  clearBank(bank);
  // Clearing `bank` may have ended the wait of `source` too, if that was chained behind it, so its
  // state is looked at only now.
  if (!ssVolatileMemBank[source].busy) return;

  int last = source;
  while (ssVolatileMemBank[last].next != kNoBank) last = ssVolatileMemBank[last].next;
  ssVolatileMemBank[last].next = bank;
  Bank& linked = ssVolatileMemBank[bank];
  copyUpperCase(linked.name, ssVolatileMemBank[source].name);
  // Points at the tail, not at the bank that loads. If 5 already waits for 3, linking 7 to 3 gives
  // the chain 3, 5, 7, with 5 as the link source of 7.
  linked.linkSource = last;
  linked.busy = true;
}

void VolatileMem_CompleteAnimeLink(int bank) {
  if (!isBank(bank)) return;
  const int before = ssVolatileMemBank[bank].linkSource;
  // Called for a bank inside a chain, this cuts the chain there: the banks ahead keep waiting, and
  // this one and those behind it become idle.
  if (before != kNoBank) ssVolatileMemBank[before].next = kNoBank;
  while (bank != kNoBank) {
    Bank& finished = ssVolatileMemBank[bank];
    finished.busy = finished.decodePending = false;
    finished.linkSource = kNoBank;
    bank = std::exchange(finished.next, kNoBank);
  }
}

int gSetUMDCacheAnm(const char* name) { return shortAnimePack.ReadAhead(name); }
bool gUMDCacheAnm_IsIdle(int id) { return shortAnimePack.isIdle(id); }

void gSetUMDCacheAnm_ALL() {
  constexpr std::pair<int, int> kRanges[] = {{12, 492}, {1012, 1202}, {2012, 2232}};
  constexpr int kLeftOut[] = {62, 132, 142, 242};
  for (const auto& [first, last] : kRanges) {
    // Steps of ten give 12, 22 and so on to 492, which is 49 numbers less the four left out. With
    // 20 and 23 from the other ranges, 88 files are read one after another.
    for (int animation = first; animation <= last; animation += 10) {
      if (std::ranges::count(kLeftOut, animation) == 0) readAheadAndWait(animation);
    }
  }
}
