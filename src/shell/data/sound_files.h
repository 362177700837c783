// The six sound archives. They are opened one after another behind the loading screen; one that is
// missing leaves its sounds silent. Main thread only.
#pragma once

#include "platform/file/archive.h"

/// Among the streamed archives the first holds the music, among the resident ones the effects.
enum SOUND_FILE_TYPE : int { kSoundCommon, kSoundEnglish, kSoundJapanese, kSoundFileTypes };

class CSoundFileMgr {
 public:
  static inline CSoundFileMgr* s_singleton = nullptr;

  ~CSoundFileMgr() { finalize(); }
  void initialize() { stage_ = 0; }
  /// Closes the files; the references stay.
  void finalize();

  /// Starts reading the archive whose turn it is.
  void load();
  /// Once a frame: moves on to the next archive when one is in. True once all six are.
  bool isLoadEnd();

  /// Music and spoken messages, read member by member.
  intrusive_ptr<CFileArcSound> get(SOUND_FILE_TYPE type) const { return streamed_[type]; }
  /// Effects and battle voices, held in memory.
  intrusive_ptr<CFileArc> getResident(SOUND_FILE_TYPE type) const { return resident_[type]; }

 private:
  CFileArcBase* archiveOfStage(int stage) const;

  int stage_ = 0;
  intrusive_ptr<CFileArcSound> streamed_[kSoundFileTypes];
  intrusive_ptr<CFileArc> resident_[kSoundFileTypes];
};
