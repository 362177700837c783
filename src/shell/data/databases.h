// The tables that the game looks things up in: the ten port tables, which are loaded here through
// the load queue, and the game tables, which arrive with the boot data. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "records/byte_reader.h"
#include "records/formats/port_tables.h"

/// A port table: a copy of its file, and its ids kept apart for searching.
class clsBaseDataBase {
 public:
  /// Copies the file. One that is too short for its rows gives false and an empty table.
  bool SetDataFile(ByteSpan image);
  void Initialize() { mRelease(); }
  void mRelease();

  int count() const { return static_cast<int>(ids_.size()); }
  /// The position of the row with this id, or -1.
  int mGetIndex(std::uint32_t id) const { return mBSearch(id); }
  int mBSearch(std::uint32_t id) const;
  /// The text at an offset that a row gives; empty when that lies outside the file.
  const char* textAt(std::uint32_t offset) const;
  bool holdsText(std::uint32_t offset) const { return offset + std::size_t{1} < records_.size(); }

  /// Both answer 1, or -1 for a table without rows.
  int mSetNum(std::uint16_t count);
  int mInitializeIndexList() { return mSetNum(count()); }
  /// Steps to the next block of a chain: each is followed by the next one's offset, and preceded
  /// by its own size.
  static void mSetDataOffset(std::uint32_t* offset, std::uint32_t* size, const char* base);

 protected:
  explicit clsBaseDataBase(std::size_t rowSize) : rowSize_(rowSize) {}
  const void* records() const { return records_.data(); }
  void logMissing(const char* file, int id) const;

 private:
  std::size_t rowSize_;
  std::vector<std::uint8_t> records_;  ///< The rows, the texts and a last terminator.
  std::vector<std::int32_t> ids_;
  mutable std::vector<int> loggedMisses_;
};

template <typename Row>
class clsDataBase_Multi : public clsBaseDataBase {
 public:
  static constexpr const char* kFile = Row::kFile;

  clsDataBase_Multi() : clsBaseDataBase(sizeof(Row)) {}

  std::span<const Row> rows() const {
    return {static_cast<const Row*>(records()), static_cast<std::size_t>(count())};
  }
  // Both give null on a miss.
  const Row* at(int position) const {
    return position >= 0 && position < count() ? &rows()[position] : nullptr;
  }
  const Row* find(int id) const { return at(mGetIndex(id)); }
  /// `find`, for an id that ought to be there. The log names each missing one, once.
  const Row* expect(int id) const {
    const Row* row = find(id);
    if (!row) logMissing(kFile, id);
    return row;
  }
};

/// The game tables that are bound through the manager.
enum eDATABASE_TYPE : int {
  kClassTable,
  kItemTable,
  kClassHelpTable,
  kSkillTable,
  kStageTable,
  kRuleConditionTable,
  kRuleEffectTable,
  kPirateTable,
  kHabitTable,
  kBillTable,
  kSecondBillTable,
  kJudgmentTable,
  kSenatorTable,
  kThiefTable,
  kCollectionTable,
  kMusicTable,
  kNameTable,
};

class clsDatabaseManager {
 public:
  static inline clsDatabaseManager* s_singleton = nullptr;

  void initialize() { loaded_ = false; }
  /// Queues the port tables. One that is missing or damaged is logged and stays empty.
  void load();
  /// Empties the port tables and unbinds the game tables.
  void finalize();

  /// Binds a game table to its file's bytes, which are not copied and must have passed
  /// `isIntactTable`. Null gives a table without rows.
  void setData(eDATABASE_TYPE type, const void* data);
  /// Null when there is no such text.
  const char* getString(int id) const;

  clsDataBase_Multi<stcSoundTable_BGMDataBase> music;
  clsDataBase_Multi<stcSoundTable_SEDataBase> effects;
  clsDataBase_Multi<stcSoundTable_MSG_ENDataBase> englishMessages;
  clsDataBase_Multi<stcSoundTable_MSG_JPDataBase> japaneseMessages;
  clsDataBase_Multi<stcSoundTable_VOICEDataBase> voices;
  clsDataBase_Multi<stcTextureDataBase> sprites;
  clsDataBase_Multi<stcScreenPosDataBase> mouseAreas;
  clsDataBase_Multi<stcConvertAnimeDataBase> animationConversions;
  clsDataBase_Multi<stcConvertSequenceDataBase> sequenceConversions;
  clsDataBase_Multi<stcStringListDataBase> strings;

 private:
  template <typename Visit>
  void forEachPortTable(Visit visit);

  bool loaded_ = false;
};

inline clsDatabaseManager& databases() { return *clsDatabaseManager::s_singleton; }
