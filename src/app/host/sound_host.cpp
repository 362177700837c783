// Connects the sound engine and the sound front end to the game's archives, tables and options.
#include "engine/sound/host.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/music_flags.h"
#include "library/pack/pack.h"
#include "library/sound/host.h"
#include "shell/data/boot_data.h"
#include "shell/data/content_packs.h"
#include "shell/data/databases.h"
#include "shell/data/sound_files.h"
#include "shell/game_config.h"
#include "shell/voice_mode.h"

namespace host {
namespace {

// Copies one table row into a SoundRow, with textAt turning the name offset into text. The two row
// types named below add fields of their own, and a row of any other type leaves those at
// SoundRow's defaults. The tests are if constexpr, so a row type that has no loop or frequency
// fields still compiles.
template <typename Row>
std::optional<SoundRow> findIn(const clsDataBase_Multi<Row>& table, int id) {
  // A null row becomes an empty optional, so callers must test the result before they read it.
  const Row* row = table.expect(id);
  if (!row) return {};
  SoundRow sound{.member = table.textAt(row->nameOffset), .volume = row->volume};
  if constexpr (std::is_same_v<Row, stcSoundTable_BGMDataBase>) {
    sound.loopCount = row->loopCount;
    sound.loopStart = row->loopStart;
    sound.loopEnd = row->loopEnd;
  } else if constexpr (std::is_same_v<Row, stcSoundTable_SEDataBase>) {
    // Just the value 1 marks a looping effect; 0 or 2 gives false.
    sound.isLoopingEffect = row->loops == 1;
    sound.effectFrequency = row->frequency;
  }
  return sound;
}

}  // namespace

// Null when there is no sound file manager. The number is cast without a range check, so it must
// already be a SOUND_FILE_TYPE value.
intrusive_ptr<CFileArc> residentSoundArchive(int archive) {
  const CSoundFileMgr* files = CSoundFileMgr::s_singleton;
  return files ? files->getResident(SOUND_FILE_TYPE(archive)) : nullptr;
}

intrusive_ptr<CFileArcSound> streamedSoundArchive(int archive) {
  const CSoundFileMgr* files = CSoundFileMgr::s_singleton;
  return files ? files->get(SOUND_FILE_TYPE(archive)) : nullptr;
}

std::optional<SoundRow> findSound(SoundTable table, int id) {
  // Without the database manager the answer is empty, and databases() is not called.
  if (!clsDatabaseManager::s_singleton) return {};
  switch (table) {
    case SoundTable::kMusic: return findIn(databases().music, id);
    case SoundTable::kEffects: return findIn(databases().effects, id);
    case SoundTable::kEnglishMessages: return findIn(databases().englishMessages, id);
    case SoundTable::kJapaneseMessages: return findIn(databases().japaneseMessages, id);
    case SoundTable::kVoices: return findIn(databases().voices, id);
  }
  return {};
}

Campaign& campaign() { return comd; }

void clearGameFlag(int number) { f_off(number); }

bool isVoiceJapanese() {
  // Before the configuration exists the answer is false, the same as for a voice language other
  // than 1.
  return CGameConfig::s_singleton && CGameConfig::s_singleton->getVoiceLanguage() == 1;
}

int residentBankSection(int bank) { return giGetSeVoicePackLanguage(bank); }

int itemWorldMusic(int slot) { return GetItemWorldBGM(slot); }

bool reopenContentPack() { return gReloadDLPack(&gcDLFsDrm) != 0; }

void markContentPackFailed() { gSetNewDlPackError(); }

bool isStandingBy() { return gStandingby(); }

}  // namespace host
