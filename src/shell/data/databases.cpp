/*
 * Fills the port tables through the load queue and answers searches by id and by text offset. A
 * job per table opens its file, lets frames pass while the read runs, then hands the bytes to
 * SetDataFile, which checks and copies them. Lookups search an array of ids kept beside the rows,
 * and an offset found in a row leads to its text through textAt. An empty table answers with a
 * miss and no log line.
 */
#include "shell/data/databases.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/file/file_manager.h"
#include "platform/log.h"
#include "shell/data/load_manager.h"
#include "shell/game_window.h"
#include "shell/host.h"

namespace {

/// A file that is cut off behind its rows still has all of them.
template <typename Row>
bool lacksTexts(const clsDataBase_Multi<Row>& table) {
  return std::ranges::any_of(table.rows(), [&](const Row& row) {
    if constexpr (requires { row.nameOffset; }) return !table.holdsText(row.nameOffset);
    if constexpr (requires { row.textOffset; }) return !table.holdsText(row.textOffset);
    return false;
  });
}

template <typename Table>
class clsLoadQueue_Database : public clsLoadQueue {
 public:
  explicit clsLoadQueue_Database(Table& table) : table_(table) {}

  static constexpr bool holdsTheTexts =
      std::is_same_v<Table, clsDataBase_Multi<stcStringListDataBase>>;

  void PreProcess() override {
    file_ = g_pFileMgr->openMlt(Table::kFile);
    if (file_) file_->load(FILE_WAIT_ASYNC);
  }

  bool Wait() override { return !file_ || !file_->isBusy(); }

  void PostProcess() override {
    // SetDataFile copies the bytes, so the file's buffer may go when the queue destroys this job.
    if (file_ && !table_.SetDataFile(bytesAt(file_->buf_, file_->size()))) {
      err_printf("%s is damaged; its table stays empty.\n", file_->name_);
    } else if (file_ && lacksTexts(table_)) {
      err_printf("%s is cut off; the texts that it lacks are empty.\n", file_->name_);
    }
    // Every screen would be blank.
    if (holdsTheTexts && table_.count() == 0) {
      err_printf("Without the texts of %s the game cannot go on, so it ends.\n", Table::kFile);
      abortGame();
    }
  }

 private:
  Table& table_;
  intrusive_ptr<CFile> file_;
};

}  // namespace

bool clsBaseDataBase::SetDataFile(ByteSpan image) {
  mRelease();
  ByteReader reader(image);
  const int rows = reader.read<PortTableHeader>().count;
  // Checked before anything is copied, so that the id loop below stays inside the image. The old
  // rows are already gone, so a refusal cannot leave stale ones.
  if (!reader.ok() || !reader.holds(sizeof(PortTableHeader), rows, rowSize_)) return false;

  records_.assign(image.begin() + sizeof(PortTableHeader), image.end());
  // This zero ends a last text that the file cuts short. Offsets count from the first row: with
  // 100 bytes behind the header, 99 is the last that holdsText accepts, and 100 reads as empty.
  records_.push_back(0);
  mSetNum(rows);
  for (int row = 0; row < rows; ++row) {
    // A row begins with its id. Nothing sorts the ids here, so the file must list them in
    // ascending order for mBSearch.
    ids_[row] = reader.readAt<std::int32_t>(sizeof(PortTableHeader) + row * rowSize_);
  }
  return true;
}

void clsBaseDataBase::mRelease() {
  // Assigning fresh vectors gives up the memory, which clear would keep. loggedMisses_ stays, so a
  // reload does not log the same ids again.
  records_ = decltype(records_)();
  ids_ = decltype(ids_)();
}

int clsBaseDataBase::mBSearch(std::uint32_t id) const {
  const auto wanted = static_cast<std::int32_t>(id);
  // With ids 2, 5, 9, 14 and 9 wanted, middle 1 holds 5, so low becomes 2, and middle 2 is the
  // answer. Without rows high starts at -1 and the loop is skipped.
  for (int low = 0, high = count() - 1; low <= high;) {
    const int middle = (low + high) / 2;
    if (ids_[middle] == wanted) return middle;
    if (ids_[middle] < wanted) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return -1;
}

void clsBaseDataBase::logMissing(const char* file, int id) const {
  // Ids below 1 stand for "none", and an empty table has been logged as a whole.
  if (id < 1 || ids_.empty() || std::ranges::count(loggedMisses_, id)) return;
  loggedMisses_.push_back(id);
  err_printf("%s: id %d is missing.\n", file, id);
}

const char* clsBaseDataBase::textAt(std::uint32_t offset) const {
  return holdsText(offset) ? reinterpret_cast<const char*>(&records_[offset]) : "";
}

int clsBaseDataBase::mSetNum(std::uint16_t count) {
  ids_.assign(count, 0);
  return count > 0 ? 1 : -1;
}

void clsBaseDataBase::mSetDataOffset(std::uint32_t* offset, std::uint32_t* size, const char* base) {
  // The order matters, as the size lies just before the offset read here. From offset 16 and size
  // 32, the next offset comes from byte 48; if it is 56, the new size comes from byte 52.
  std::memcpy(offset, base + *offset + *size, sizeof(*offset));
  std::memcpy(size, base + *offset - sizeof(*size), sizeof(*size));
}

template <typename Visit>
void clsDatabaseManager::forEachPortTable(Visit visit) {
  [&](auto&... tables) { (visit(tables), ...); }(music, effects, englishMessages, japaneseMessages,
                                                 voices, sprites, mouseAreas, animationConversions,
                                                 sequenceConversions, strings);
}

void clsDatabaseManager::load() {
  // This unbinds the game tables too, so after a repeated load they need setData again.
  if (loaded_) finalize();
  forEachPortTable([]<typename Table>(Table& table) {
    clsLoadManager::s_singleton->enqueue<clsLoadQueue_Database<Table>>(kLoadNormal, table);
  });
  loaded_ = true;
}

void clsDatabaseManager::finalize() {
  forEachPortTable([](clsBaseDataBase& table) { table.mRelease(); });
  for (int type = kClassTable; type <= kNameTable; ++type) setData(eDATABASE_TYPE(type), nullptr);
}

void clsDatabaseManager::setData(eDATABASE_TYPE type, const void* data) {
  if (type < kClassTable || type > kNameTable) return;
  host::bindGameTable(type, data);
}

const char* clsDatabaseManager::getString(int id) const {
  const stcStringListDataBase* row = strings.expect(id);
  return row ? strings.textAt(row->textOffset) : nullptr;
}
