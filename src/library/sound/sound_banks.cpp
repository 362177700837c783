// The sound object's resident banks, and the packs of the two voice languages that they come from.
#include <utility>

#include "library/sound/front_end.h"
#include "library/sound/host.h"
#include "library/sound/sound_object.h"

namespace VelSound {

// The old bank is released before the section is looked up, so an index whose section is kNoPack
// ends up empty and still gives 1. If only one of the two blocks loads, the result is 0 and that
// block stays in the bank until the next release.
int clsSound::mLoadResidentSe(int index, int headerEntry, int bodyEntry) {
  if (!GetSoundReadFlag()) return 1;
  if (!isBank(index)) return 0;
  mReleaseResidentSe(index);
  const int type = host::residentBankSection(index);
  if (type == kNoPack) return 1;

  // The comparison folds each non-zero language into index 1, which keeps the access inside the
  // two entries of packs_.
  LanguagePacks& packs = packs_[Snd_GetLanguage() != 0];
  clsSoundLoader& loader = index == kAddedVoiceBank ? packs.added : packs.main;
  banks_[index].header = loader.mLoadPhdData(type, headerEntry);
  banks_[index].body = loader.mLoadPbdData(type, bodyEntry);
  if (!mLoadResidentSe2(index, headerEntry, bodyEntry)) return 0;
  residentBanksLoaded = true;
  return 1;
}

int clsSound::mLoadResidentSe2(int index, int, int) const {
  return isBank(index) && banks_[index].header && banks_[index].body;
}

int clsSound::mReleaseResidentSe(int index) {
  if (!isBank(index)) return 0;
  // Unbinding comes first because mReleaseResidentSe2 tests the header pointer; once that is
  // cleared, the archive would stay bound to freed memory.
  mReleaseResidentSe2(index);
  Bank& bank = banks_[index];
  if (bank.header) _glFreeHi(std::exchange(bank.header, nullptr));
  if (bank.body) _glFreeHi(std::exchange(bank.body, nullptr));
  return 0;
}

int clsSound::mReleaseLoopSe(int index) {
  mReleaseResidentSe(index);
  return 1;
}

void clsSound::mReleaseResidentSe2(int index) {
  if (isBank(index) && banks_[index].header) glUnBindSndpData(&banks_[index].archive);
}

// Closes only the other language's main pack; its added pack stays open until mCloseAddPack. The
// added pack of the new language is opened later, by mChangeSoundPack_LoadWait.
int clsSound::mChangeSoundPack(int language) {
  if (!isLanguage(language)) return 0;
  packs_[1 - language].main.mCloseSoundPack();
  packs_[language].main.mSetLoadingFlag(1);
  return packs_[language].main.mReopenSoundPack2();
}

// Works in two stages kept in the loading flags: the added pack starts to open only once the main
// one is done. With both flags clear it gives 0 at once.
int clsSound::mChangeSoundPack_LoadWait(int language) {
  if (!isLanguage(language)) return 1;
  auto& [main, added] = packs_[language];
  if (main.mGetLoadingFlag()) {
    if (const int busy = main.poll()) return busy;
    main.mSetLoadingFlag(0);
    added.mReopenSoundPack2();
    added.mSetLoadingFlag(1);
  }
  if (added.mGetLoadingFlag()) {
    if (const int busy = added.poll()) return busy;
    added.mSetLoadingFlag(0);
  }
  return 0;
}

int clsSound::mChangeSoundPack2(int language) {
  if (!isLanguage(language)) return 0;
  packs_[1 - language].main.mCloseSoundPack();
  packs_[language].main.mReopenSoundPack();
  return packs_[language].added.mReopenSoundPack();
}

int clsSound::mCloseAddPack(int language) {
  return isLanguage(language) ? packs_[language].added.mCloseSoundPack() : 0;
}

}  // namespace VelSound
