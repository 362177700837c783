// What the sound front end needs of the game above it. Defined in app/host/sound_host.cpp.
#pragma once

#include <optional>

#include "library/host.h"
#include "records/campaign.h"

namespace host {

enum class SoundTable { kMusic, kEffects, kEnglishMessages, kJapaneseMessages, kVoices };

/// A row of one of the sound tables. Fields that its table lacks are 0.
struct SoundRow {
  const char* member;  ///< Its name in the archive.
  int volume;
  int loopCount;  ///< Music: -1 is endless.
  int loopStart;
  int loopEnd;
  bool isLoopingEffect;
  int effectFrequency;
};

std::optional<SoundRow> findSound(SoundTable table, int id);

/// The campaign, which holds the player's sound options.
Campaign& campaign();
void clearGameFlag(int number);

/// The voice language of the settings.
bool isVoiceJapanese();
/// The section of the sound packs that holds the resident banks, or -1 when there is none.
int residentBankSection(int bank);
/// The music that the player chose for the item world (slot 0) or its harder form (slot 1).
int itemWorldMusic(int slot);

/// Opens the pack of additional content again; false when none is in use.
bool reopenContentPack();
void markContentPackFailed();
bool isStandingBy();

}  // namespace host
