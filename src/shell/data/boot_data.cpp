#include "shell/data/boot_data.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "library/anim/bank.h"
#include "library/names.h"
#include "library/pack/lzss.h"
#include "library/pack/lzss_pack.h"
#include "library/pack/pack.h"
#include "library/pack/volatile_region.h"
#include "library/sound/front_end.h"
#include "library/sound/sound_object.h"
#include "platform/log.h"
#include "records/formats/containers/boot_data.h"
#include "records/formats/containers/data_index.h"
#include "shell/data/content_packs.h"
#include "shell/game_config.h"
#include "shell/game_window.h"
#include "shell/host.h"

namespace {

using VelSound::clsSound;
using Member = std::span<std::uint8_t>;

constexpr char kStartVmFile[] = "start_vm.lzs";

/// Reads a bank member of a boot file again from the compressed file.
class BootPictures : public Anm::PictureSource {
 public:
  BootPictures(std::shared_ptr<const KeptLzsFile> file, std::size_t offset)
      : file_(std::move(file)), offset_(offset) {}

  std::vector<std::uint8_t> read(std::size_t offset, std::size_t size) const override {
    return file_->read(offset_ + offset, size);
  }

 private:
  std::shared_ptr<const KeptLzsFile> file_;
  std::size_t offset_;  ///< Of the member, into the decoded block.
};

/// The most raw bytes of a bank decoded again at once, so that reading one back never holds two
/// copies of it.
constexpr std::size_t kBankChunk = 1 << 20;

/// A decoded boot file, whose members lie inside it until the banks at its end are cut off. Those
/// stay in the compressed file, from which they are decoded again to be bound.
class BootBlock {
 public:
  BootBlock() = default;
  BootBlock(const BootBlock&) = delete;
  BootBlock& operator=(const BootBlock&) = delete;

  /// Damage is logged under `name` and leaves the block empty.
  bool decode(HeapBlock file, const char* name) {
    clear();
    auto kept = std::make_shared<KeptLzsFile>();
    bytes_ = kept->decode(std::move(file), name);
    if (!bytes_) return false;
    if (readDirectory()) {
      keepBanksOf(std::move(kept));
      return true;
    }
    err_printf("The directory of %s is damaged.\n", name);
    clear();
    return false;
  }

  /// Animation tables bound to a member or a bank of it are emptied first.
  void clear() {
    releaseTablesIn(bytes_.bytes());
    releaseTablesOfFile();
    bytes_ = {};
    directory_.clear();
    members_ = {};
    kept_.reset();
    sources_.clear();
  }

  Member find(const char* name) const {
    const Entry entry = entryOf(name);
    // A bank that was cut off is no longer a member.
    if (!entry.name || entry.end > members_.size()) return {};
    return members_.subspan(entry.start, entry.end - entry.start);
  }

  /// In place while it is a member, else decoded again from the file. Empty for a name that is
  /// no bank, and once the file has gone.
  BootBank bank(const char* name) {
    const Entry entry = entryOf(name);
    if (!entry.name || !host::isAnimationBank(entry.name) || !kept_) return {};
    const std::size_t size = entry.end - entry.start;
    const std::size_t offset = entry.start + directoryBytes();
    BootBank bank;
    if (entry.end <= members_.size()) {
      bank.bytes = members_.subspan(entry.start, size);
    } else {
      bank.copy = HeapBlock(size);
      for (std::size_t done = 0; bank.copy && done < size; done += kBankChunk) {
        const std::vector<std::uint8_t> chunk =
            kept_->read(offset + done, std::min(kBankChunk, size - done));
        if (chunk.empty()) bank.copy.reset();
        if (bank.copy) std::ranges::copy(chunk, bank.copy.data() + done);
      }
      if (!bank.copy) return {};
      bank.bytes = bank.copy.bytes();
    }
    bank.pictures = sources_.emplace_back(std::make_shared<BootPictures>(kept_, offset));
    return bank;
  }

  /// Cuts off the banks at the block's end, which hold nothing that is read in place once bound.
  /// Their compressed bytes stay, for binding them later.
  void cutBanks() {
    std::size_t cut = members_.size();
    for (std::size_t i = directory_.size(); i-- > 0;) {
      if (!host::isAnimationBank(directory_[i].name)) break;
      cut = i == 0 ? 0 : directory_[i - 1].end;
    }
    if (cut == members_.size()) return;
    releaseTablesIn(members_.subspan(cut));
    bytes_.shrink(directoryBytes() + cut);
    if (bytes_.size() == directoryBytes() + cut) members_ = members_.first(cut);
  }

  /// Cuts off the banks, and lets the compressed file go with the last bank bound to it.
  void giveBackBanks() {
    cutBanks();
    kept_.reset();
  }

 private:
  struct Entry {
    const char* name = nullptr;
    std::size_t start = 0;  ///< Into the members.
    std::size_t end = 0;
  };

  Entry entryOf(const char* name) const {
    std::size_t start = 0;
    for (const BootDataEntry& entry : directory_) {
      if (strcmp2(entry.name, name) == 0)
        return {entry.name, start, static_cast<std::size_t>(entry.end)};
      start = entry.end;
    }
    return {};
  }

  std::size_t directoryBytes() const { return members_.data() - bytes_.data(); }

  /// Empties the animation tables that read a bank in place from `bytes`.
  static void releaseTablesIn(Member bytes) {
    for (Anm::clsAnimeFileTable& table : g_AnmAdmTbl) {
      const auto* bank = static_cast<const std::uint8_t*>(table.bank);
      if (bank && bank >= bytes.data() && bank < bytes.data() + bytes.size()) table.mRelease();
    }
  }

  /// Empties those that read their pictures from this block's file.
  void releaseTablesOfFile() {
    for (Anm::clsAnimeFileTable& table : g_AnmAdmTbl) {
      const bool isSource = std::ranges::any_of(
          sources_, [&table](const auto& source) { return table.bank == source.get(); });
      if (isSource) table.mRelease();
    }
  }

  bool readDirectory() {
    ByteReader reader(bytes_.bytes());
    const int count = reader.read<BootDataHeader>().count;
    if (!reader.ok() || !reader.holds(reader.position(), count, sizeof(BootDataEntry)))
      return false;
    for (int i = 0; i < count; ++i) directory_.push_back(reader.read<BootDataEntry>());
    members_ = bytes_.bytes().subspan(reader.position());

    std::int32_t start = 0;
    for (const BootDataEntry& entry : directory_) {
      if (entry.end < start || !std::memchr(entry.name, 0, sizeof entry.name)) return false;
      start = entry.end;
    }
    return static_cast<std::size_t>(start) <= members_.size();
  }

  /// Keeps the compressed bytes from the first bank on, which its pictures are read again from.
  void keepBanksOf(std::shared_ptr<KeptLzsFile> kept) {
    std::size_t start = 0;
    for (const BootDataEntry& entry : directory_) {
      if (host::isAnimationBank(entry.name)) {
        kept->keepFrom(start + directoryBytes());
        kept_ = std::move(kept);
        return;
      }
      start = entry.end;
    }
  }

  HeapBlock bytes_;
  std::vector<BootDataEntry> directory_;
  Member members_;
  std::shared_ptr<KeptLzsFile> kept_;  ///< Until the banks are given back.
  /// Those handed out, which may outlive the block's hold on the file.
  std::vector<std::shared_ptr<const Anm::PictureSource>> sources_;
};

BootBlock startData;
BootBlock startVmData;

/// Empty, with a log line, when the file cannot be read. `shown` becomes the name of the file
/// that was read, which the log tells of.
HeapBlock readWholeFile(const char* name, std::string& shown) {
  VEL_FILE file;
  VelFile_Open(&file, name, kOpenRequired);
  shown = VelFile_Name(&file, name);
  const std::uint64_t size = VelFile_GetSize(&file);
  HeapBlock bytes = size > 0 ? HeapBlock(size) : HeapBlock();
  if (bytes && !VelFile_ReadNow(&file, 0, bytes.data(), size)) bytes.reset();
  VelFile_Close(&file);
  if (!bytes) err_printf("%s is missing or empty.\n", shown.c_str());
  return bytes;
}

bool loadBlock(BootBlock& block, const char* name) {
  std::string shown;
  HeapBlock file = readWholeFile(name, shown);
  return file && block.decode(std::move(file), shown.c_str());
}

bool loadResidentBank(int bank) { return gpcSound->mLoadResidentSe(bank, 1, 0) != 0; }

enum class PackStep { kStartData, kEffectBank, kVoiceBank, kCutins, kDone };

/// The member of the pack in use that stands for `name`: its Japanese twin, where the pack holds
/// one and the player reads Japanese.
std::string packMember(const char* name) {
  if (!isJapanese()) return name;
  const std::string twin = std::string(data_index::kJapanesePrefix) + name;
  return gcDLFsDrm.GetSize(twin.c_str()) > 0 ? twin : name;
}

bool readStartDataFromPack() {
  const std::string member = packMember(kStartFile);
  const int size = gcDLFsDrm.GetSize(member.c_str());
  HeapBlock file = size > 0 ? HeapBlock(size) : HeapBlock();
  const int read = file ? gcDLFsDrm.Read(member.c_str(), file.data(), size, 0) : kNoRead;
  return read != kNoRead && gcDLFsDrm.MsWait(read, true) &&
         startData.decode(std::move(file), kStartFile);
}

bool runPackStep(PackStep step) {
  switch (step) {
    case PackStep::kStartData: return readStartDataFromPack();
    case PackStep::kEffectBank: loadResidentBank(clsSound::kEffectBank); return true;
    case PackStep::kVoiceBank: return loadResidentBank(clsSound::kAddedVoiceBank);
    case PackStep::kCutins: return gCutinLzsPack.Initialize(packMember("cutinPack.dat").c_str());
    case PackStep::kDone: break;
  }
  return true;
}

/// A step that fails is tried again after a new scan, but only once with the same pack. Returns
/// the step that was reached.
PackStep runPackSteps() {
  PackStep step = PackStep::kStartData;
  int failedPack = kNoPackUsable;
  while (gLoadDLPack(&gcDLFsDrm)) {
    while (step != PackStep::kDone && runPackStep(step)) {
      step = static_cast<PackStep>(static_cast<int>(step) + 1);
      failedPack = kNoPackUsable;
    }
    gcDLFsDrm.Finalize();
    if (step == PackStep::kDone) break;
    if (failedPack == ss32UseDlFile) {
      err_printf("The content pack %s cannot be loaded; the base files are used.\n",
                 gDlPackPath(failedPack).text);
      break;
    }
    failedPack = ss32UseDlFile;
  }
  return step;
}

void abandonPacks(PackStep reached) {
  startData.clear();
  if (reached >= PackStep::kVoiceBank) {
    gpcSound->mReleaseResidentSe(clsSound::kEffectBank);
    gpcSound->mReleaseResidentSe(clsSound::kAddedVoiceBank);
    gpcSound->residentBanksLoaded = false;
  }
  gCutinLzsPack.AllRelease();
  gInitializeDlPack();
  ss32UseDlFile = kNoPackUsable;
  gcDLFsDrm.Finalize();
}

bool loadBaseFiles() {
  if (!loadBlock(startData, kStartFile)) return false;
  loadResidentBank(clsSound::kEffectBank);
  loadResidentBank(clsSound::kAddedVoiceBank);
  return true;
}

}  // namespace

bool first_loading() {
  sDrawLoadingInit();
  sDrawLoadingStart();
  Sound_Init();
  gpcSound = clsSound::mGetInstance();
  gpcSound->mInitSound();
  SetSoundTable();

  const bool loaded = LoadMSStartData() == 1 || loadBaseFiles();
  cutStartBanks();
  gpcSound->mCloseAddPack(0);
  if (!loaded) abortGame();
  return loaded;
}

bool first_loadingVM() {
  if (s32FirstLoadingVMFlag) return !gameAborted;
  const bool loaded = loadBlock(startVmData, kStartVmFile);
  VolatileMem_Lock();
  s32FirstLoadingVMFlag = 1;
  if (loaded && host::bindVolatileBootData()) {
    giveBackBootBanks();
    return true;
  }
  abortGame();
  return false;
}

int LoadMSStartData() {
  ss32UseDlFile = kPacksNeverScanned;
  const PackStep reached = runPackSteps();
  if (reached == PackStep::kDone) return 1;
  abandonPacks(reached);
  return -1;
}

bool sDecodeStartData(ByteSpan file) {
  HeapBlock copy(file.size());
  if (copy && !file.empty()) std::memcpy(copy.data(), file.data(), file.size());
  return startData.decode(std::move(copy), kStartFile);
}

Member startMember(const char* name) { return startData.find(name); }

Member startVmMember(const char* name) { return startVmData.find(name); }

void* SGgetAD(const char* name) { return startMember(name).data(); }

void* SGgetAD_VM(const char* name) { return startVmMember(name).data(); }

BootBank startBank(const char* name) { return startData.bank(name); }

BootBank startVmBank(const char* name) { return startVmData.bank(name); }

void cutStartBanks() { startData.cutBanks(); }

void giveBackBootBanks() {
  startData.giveBackBanks();
  startVmData.giveBackBanks();
}

void releaseBootData() {
  startData.clear();
  startVmData.clear();
  s32FirstLoadingVMFlag = 0;
}

bool gStandingby() { return su8SuspendFlag == 1; }
