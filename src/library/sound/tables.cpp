/*
 * Builds the sound tables at compile time from id ranges and small formulas, and looks rows up in
 * them. rowsFor walks the ranges and numbers the rows from 0, and the row makers derive streams,
 * banks, volumes and rates from that running index. SetSoundTable then lends the arrays to the
 * sound object, which bisects them, so ranges must be listed in rising id order. The SndTbl
 * functions read the arrays directly instead, by index or by a search from the front.
 */
#include "library/sound/tables.h"

#include <algorithm>

#include "library/sound/front_end.h"
#include "library/sound/sound_object.h"

namespace VelSound {
namespace {

// Both ends are included.
struct IdRange {
  int first;
  int last;
};

/// One row for each id of the ranges; `makeRow` gets the id and the row's index.
template <typename Row, std::size_t N>
constexpr std::array<Row, N> rowsFor(std::initializer_list<IdRange> ranges, auto makeRow) {
  // N must equal the number of ids in the ranges. With too few, zeroed rows with id 0 stay at the
  // end and break the order; with too many, the write past the end stops the compilation of a
  // constexpr table. The music ranges give 57 + 2 + 33 + 1 = 93.
  std::array<Row, N> rows{};
  int index = 0;
  for (const IdRange range : ranges) {
    for (int id = range.first; id <= range.last; ++id, ++index) rows[index] = makeRow(id, index);
  }
  return rows;
}

// Stream numbers wrap after 90 rows, so the last ids share streams with the first: id 228 is row
// 92 and gets stream 2, as id 3 does.
constexpr tagBgmData musicRow(std::int16_t id, int index) {
  const bool once = id == 1 || id == 49 || id == 56 || id == 80 || id == 81 || id == 101;
  const std::int16_t volume = id == 3 || id == 9 ? 100 : id == 17 ? 95 : 115;
  return {id, static_cast<std::int16_t>(index % 90), volume,
          once ? std::int16_t{0} : std::int16_t{255}};
}

/// Most messages play at the usual volume; every 50th is mixed louder or softer.
constexpr int kMessagesPerAdjusted = 50;
constexpr std::uint16_t kLouderEnglishMessage = 160;
constexpr std::uint16_t kAdjustedJapaneseMessages[] = {115, 120, 125, 130, 135, 140,
                                                       150, 155, 160, 170, 180, 190};

// Rows count from 0, so the adjusted ones are 49, 99, 149 and so on.
constexpr std::uint16_t englishMessageVolume(int index) {
  return index % kMessagesPerAdjusted == kMessagesPerAdjusted - 1 ? kLouderEnglishMessage
                                                                  : kUsualMessageVolume;
}

// The adjusted rows step through the list and start over after twelve: row 49 gets 115, row 99
// gets 120, and row 649 gets 115 again.
constexpr std::uint16_t japaneseMessageVolume(int index) {
  if (index % kMessagesPerAdjusted != kMessagesPerAdjusted - 1) return kUsualMessageVolume;
  return kAdjustedJapaneseMessages[index / kMessagesPerAdjusted %
                                   std::size(kAdjustedJapaneseMessages)];
}

// The first N - 1 rows have the ids from 100 upwards and the last has lastId, which must be larger
// to keep the order. Streams start at firstStream and wrap at N: in the English table id 173 gets
// stream 3949 and id 174 gets stream 0.
template <std::size_t N>
constexpr std::array<tagMessageData, N> messageRows(int lastId, int firstStream,
                                                    std::uint16_t (*volumeOf)(int)) {
  return rowsFor<tagMessageData, N>({{100, 100 + N - 2}, {lastId, lastId}}, [=](int id, int index) {
    return tagMessageData{id, static_cast<std::uint16_t>((firstStream + index) % N),
                          volumeOf(index)};
  });
}

// Banks wrap after 126 rows: id 805 is row 125 and keeps bank 125, while id 806 is row 126 and
// gets bank 0.
constexpr tagSeData effectRow(std::int16_t id, int index) {
  return {.id = id,
          .bank = static_cast<std::int16_t>(index % 126),
          .volume = 150,
          .rate = static_cast<std::uint16_t>(id >= 800 ? 16000 : 22050)};
}

constexpr std::uint16_t kUsualVoiceRate = 16000;
/// Every 15th voice was recorded at another rate.
constexpr int kVoicesPerOtherRate = 15;
constexpr std::uint16_t kOtherVoiceRates[] = {12000, 22050, 24000, 32000, 44100};

constexpr tagVoiceData voiceRow(std::int16_t id, std::int16_t bank,
                                std::uint16_t rate = kUsualVoiceRate) {
  // The outer braces are for tagVoiceData and the inner ones for its base tagSeData, which holds
  // the fields.
  return {{.id = id, .bank = bank, .volume = 160, .rate = rate}};
}

// The middle row of each group of 15 differs: row 7 gets 12000, row 22 gets 22050, and after five
// groups row 82 gets 12000 again.
constexpr std::uint16_t voiceRate(int index) {
  if (index % kVoicesPerOtherRate != kVoicesPerOtherRate / 2) return kUsualVoiceRate;
  return kOtherVoiceRates[index / kVoicesPerOtherRate % std::size(kOtherVoiceRates)];
}

/// Five voices for each speaker.
constexpr std::array<tagVoiceData, 354> voiceRows() {
  std::array<tagVoiceData, 354> rows{};
  for (int i = 0; i < std::ssize(rows); ++i) {
    // Row 7 is the third voice of the second speaker: 101 + 100 + 2 = 203, with bank 133. Banks
    // wrap to 0 at row 244.
    rows[i] = voiceRow(101 + i / 5 * 100 + i % 5, (126 + i) % 370, voiceRate(i));
  }
  // Replaces 7104. The row before it has 7103, so the table stays sorted.
  rows.back().id = 7444;
  return rows;
}

// Every lookup by index or id ends here, so this check is what turns a bad index into null.
template <typename Row, std::size_t N>
const Row* rowAt(const std::array<Row, N>& rows, int index) {
  return index >= 0 && index < std::ssize(rows) ? &rows[index] : nullptr;
}

template <typename Row, std::size_t N>
const Row* rowWithId(const std::array<Row, N>& rows, int id) {
  // On a miss, find gives the end, whose distance is N, and rowAt answers null for that. The
  // search is linear and does not depend on the order.
  return rowAt(rows, std::ranges::find(rows, id, &Row::id) - rows.begin());
}

}  // namespace

// The extern declarations in tables.h give these constexpr arrays external linkage; without them
// each would be private to this source.
constexpr std::array<tagBgmData, 93> asBgmTable =
    rowsFor<tagBgmData, 93>({{1, 57}, {80, 81}, {101, 133}, {228, 228}}, musicRow);
constexpr std::array<tagMessageData, 3950> asMessageTable_US =
    messageRows<3950>(34069, 3876, englishMessageVolume);
constexpr std::array<tagMessageData, 3945> asMessageTable_JP =
    messageRows<3945>(32408, 3886, japaneseMessageVolume);
constexpr std::array<tagSeData, 1> asSeTable_US = {effectRow(1, 0)};
constexpr std::array<tagSeData, 136> asSeTable_JP =
    rowsFor<tagSeData, 136>({{1, 120}, {800, 806}, {900, 900}, {903, 910}}, effectRow);
constexpr std::array<tagVoiceData, 1> asVoiceTable_US = {voiceRow(101, 142)};
constexpr std::array<tagVoiceData, 354> asVoiceTable_JP = voiceRows();

}  // namespace VelSound

using namespace VelSound;

// Effects and voices come from the Japanese tables whatever the language; only the messages follow
// it. The sound object keeps spans, not copies, which works because the arrays last as long as the
// program. A result of 0 means either that sound is not ready or that the language is 0.
int SetSoundTable() {
  if (!GetSoundReadFlag()) return 0;
  clsSound& sound = *clsSound::mGetInstance();
  const int language = Snd_GetLanguage();
  sound.mSetBgmTable(asBgmTable.data(), asBgmTable.size());
  if (language == 0) sound.mSetMessageTable(asMessageTable_US.data(), asMessageTable_US.size());
  if (language == 1) sound.mSetMessageTable(asMessageTable_JP.data(), asMessageTable_JP.size());
  sound.mSetSeTable(asSeTable_JP.data(), asSeTable_JP.size());
  sound.mSetVoiceTable(asVoiceTable_JP.data(), asVoiceTable_JP.size());
  return language;
}

const tagBgmData* SndTbl_GetBgm_i(int index) { return rowAt(asBgmTable, index); }
const tagBgmData* SndTbl_GetBgm_n(int id) { return rowWithId(asBgmTable, id); }
int SndGetBgmNum() { return asBgmTable.size(); }

// Id 80 gives 57, as it follows the 57 rows of the first range. Id 1 truly has index 0, so a
// result of 0 does not tell a miss from the first row.
int SndGetBgmIndex(short id) {
  const tagBgmData* row = SndTbl_GetBgm_n(id);
  return row ? row - asBgmTable.data() : 0;
}

// Any non-zero language selects the Japanese table.
const tagMessageData* SndTbl_GetMsg_i(int index) {
  return Snd_GetLanguage() ? SndTbl_GetMsg_i_B(index) : SndTbl_GetMsg_i_A(index);
}

const tagMessageData* SndTbl_GetMsg_n(int id) {
  return Snd_GetLanguage() ? SndTbl_GetMsg_n_B(id) : SndTbl_GetMsg_n_A(id);
}

const tagMessageData* SndTbl_GetMsg_i_A(int index) { return rowAt(asMessageTable_US, index); }
const tagMessageData* SndTbl_GetMsg_n_A(int id) { return rowWithId(asMessageTable_US, id); }
const tagMessageData* SndTbl_GetMsg_i_B(int index) { return rowAt(asMessageTable_JP, index); }
const tagMessageData* SndTbl_GetMsg_n_B(int id) { return rowWithId(asMessageTable_JP, id); }

// The English effect table has a single row, so only index 0, or id 1 in the next function, finds
// anything.
const tagSeData* SndTbl_GetSe_i_A(int index) { return rowAt(asSeTable_US, index); }
const tagSeData* SndTbl_GetSe_n_A(int id) { return rowWithId(asSeTable_US, id); }
const tagSeData* SndTbl_GetSe_i_B(int index) { return rowAt(asSeTable_JP, index); }
const tagSeData* SndTbl_GetSe_n_B(int id) { return rowWithId(asSeTable_JP, id); }

// Likewise a single row, found by index 0 or id 101.
const tagVoiceData* SndTbl_GetVoice_i_A(int index) { return rowAt(asVoiceTable_US, index); }
const tagVoiceData* SndTbl_GetVoice_n_A(int id) { return rowWithId(asVoiceTable_US, id); }
const tagVoiceData* SndTbl_GetVoice_i_B(int index) { return rowAt(asVoiceTable_JP, index); }
const tagVoiceData* SndTbl_GetVoice_n_B(int id) { return rowWithId(asVoiceTable_JP, id); }
