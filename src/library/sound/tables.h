// The sound tables that are built into the program. What is played comes from the data's sound
// tables; of these, only the message volumes and the voice sets have an effect.
#pragma once

#include <array>
#include <cstdint>

namespace VelSound {

struct tagBgmData {
  std::int16_t id;
  std::int16_t stream;
  std::int16_t volume;
  std::int16_t loop;  ///< 255 loops, 0 plays once.
  std::int16_t reserved;
};

struct tagMessageData {
  std::int32_t id;
  std::uint16_t stream;
  std::uint16_t volume;
};

struct tagSeData {
  std::int16_t id;
  std::int16_t reserved;
  std::int16_t bank;
  std::int16_t volume;
  std::uint16_t rate;  ///< Hz
  std::int16_t padding;
};
struct tagVoiceData : tagSeData {};
struct tagLoopSeData : tagSeData {};

// Each is sorted by id.
extern const std::array<tagBgmData, 93> asBgmTable;
extern const std::array<tagMessageData, 3950> asMessageTable_US;
extern const std::array<tagMessageData, 3945> asMessageTable_JP;
extern const std::array<tagSeData, 1> asSeTable_US;
extern const std::array<tagSeData, 136> asSeTable_JP;
extern const std::array<tagVoiceData, 1> asVoiceTable_US;
extern const std::array<tagVoiceData, 354> asVoiceTable_JP;

inline constexpr int kUsualMessageVolume = 145;
inline constexpr std::int16_t kEndOfVoices = -1;

}  // namespace VelSound

/// Installs the tables into the sound object, once that is ready. Returns the voice language.
int SetSoundTable();

/// The voices that a class has of a kind, ended by kEndOfVoices; null when it has no voice set.
/// They are 100 × b + 1 to 100 × b + 6 for a speaker b from 1 to 74.
const std::int16_t* SndTbl_GetVoiceTable(int character, int kind);

// _i takes a row's index and _n its id; both give null on a miss. _A looks in the English table,
// _B in the Japanese one.
const VelSound::tagBgmData* SndTbl_GetBgm_i(int index);
const VelSound::tagBgmData* SndTbl_GetBgm_n(int id);
int SndGetBgmNum();
/// 0 when the id is absent.
int SndGetBgmIndex(short id);

/// In the table of the campaign's voice language.
const VelSound::tagMessageData* SndTbl_GetMsg_i(int index);
const VelSound::tagMessageData* SndTbl_GetMsg_n(int id);
const VelSound::tagMessageData* SndTbl_GetMsg_i_A(int index);
const VelSound::tagMessageData* SndTbl_GetMsg_n_A(int id);
const VelSound::tagMessageData* SndTbl_GetMsg_i_B(int index);
const VelSound::tagMessageData* SndTbl_GetMsg_n_B(int id);

const VelSound::tagSeData* SndTbl_GetSe_i_A(int index);
const VelSound::tagSeData* SndTbl_GetSe_n_A(int id);
const VelSound::tagSeData* SndTbl_GetSe_i_B(int index);
const VelSound::tagSeData* SndTbl_GetSe_n_B(int id);
inline const VelSound::tagSeData* SndTbl_GetSe_i(int index) { return SndTbl_GetSe_i_B(index); }
inline const VelSound::tagSeData* SndTbl_GetSe_n(int id) { return SndTbl_GetSe_n_B(id); }

const VelSound::tagVoiceData* SndTbl_GetVoice_i_A(int index);
const VelSound::tagVoiceData* SndTbl_GetVoice_n_A(int id);
const VelSound::tagVoiceData* SndTbl_GetVoice_i_B(int index);
const VelSound::tagVoiceData* SndTbl_GetVoice_n_B(int id);
inline const VelSound::tagVoiceData* SndTbl_GetVoice_i(int i) { return SndTbl_GetVoice_i_B(i); }
inline const VelSound::tagVoiceData* SndTbl_GetVoice_n(int id) { return SndTbl_GetVoice_n_B(id); }
