/*
 * Gives access to the members of an archive by name, by position in name order or by index value.
 * The archive is either an image in memory or a file whose read is started in the constructor.
 * When the bytes are there, s_arcReadEnd has parseTable check and sort the entries into
 * `members_`, on which all lookups depend. An archive opened for its table alone then frees its
 * image, so member data must be read from the file, as CFileArcSound does.
 */
#include "platform/file/archive.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/file/file_manager.h"
#include "platform/log.h"
#include "platform/memory/program_heap.h"
#include "records/formats/containers/name_order.h"

namespace {

/// Index values have 16 bits.
constexpr std::size_t kMaxMembers = 0x10000;

/// How far into the file its table may reach, by the count in its header.
unsigned tableEndOf(CFile& file) {
  // A file too short for a header leaves the count at 0.
  archive::Header header{};
  if (file.size() >= sizeof header) file.read(&header, 0, sizeof header, FILE_WAIT_SYNC);
  const std::size_t count = std::min<std::size_t>(header.count, kMaxMembers);
  // Reckoned for the indexed layout, which also has index values ahead of its entries.
  return archive::indexedEntriesOffset(count) + count * sizeof(archive::Entry);
}

// Sorting and searching must share this order, or the binary search would miss members.
int compareNames(const char* left, const char* right) {
  return compareNameWords(left, right, archive::kNameSize);
}

}  // namespace

CFileArcBase::CFileArcBase(const void* image, unsigned size)
    : image_(static_cast<std::uint8_t*>(const_cast<void*>(image))),
      imageSize_(size),
      archiveSize_(size) {
  s_arcReadEnd(this);
}

// `file_` has to be declared ahead of `archiveSize_`, whose initialiser already uses it.
CFileArcBase::CFileArcBase(intrusive_ptr<CFile> file, bool top, EFileWaitMode mode, Keep keep)
    : file_(std::move(file)), archiveSize_(file_->size()), ownsImage_(true), keep_(keep) {
  imageSize_ = keep == Keep::kImage ? archiveSize_ : std::min(archiveSize_, tableEndOf(*file_));
  image_ =
      static_cast<std::uint8_t*>(top ? GmemHeap_mallocR(imageSize_) : GmemHeap_malloc(imageSize_));
  err_printf("%s load(0x%p, %d)\n", file_->name_, image_, archiveSize_);
  if (image_) {
    // If the read delivers nothing, the cleared header has no magic and parseTable refuses it.
    std::memset(image_, 0, std::min<std::size_t>(imageSize_, sizeof(archive::Header)));
    file_->read(image_, 0, imageSize_, mode);
  }
  file_->registCallBack(mode, s_arcReadEnd, this, kCallbackOnMain);
}

CFileArcBase::~CFileArcBase() {
  // Without members the read may still be under way. It writes into the image and its callback
  // holds a bare pointer to this object, so both must be over before the image goes.
  if (CFileMgrMlt* const manager = CFileMgrMlt::s_singleton; manager && members_.empty()) {
    wait();
    // A closed file cannot be waited for, but its read would still land in the image.
    if (manager->isBusy(file_.get())) manager->cmdForceCancel(file_);
  }
  freeImage();
}

void CFileArcBase::incRef() { ++refCount_; }

void CFileArcBase::decRef() {
  if (--refCount_ == 0) delete this;
}

void CFileArcBase::freeImage() {
  if (ownsImage_) GmemHeap_free(image_);
  // Lookups go on working from the copied entries, while getDirect answers null from now on.
  image_ = nullptr;
  imageSize_ = 0;
}

void CFileArcBase::close() {
  if (file_) CFileMgrMlt::s_singleton->closeRq(file_, FILE_WAIT_ASYNC);
}

bool CFileArcBase::isBusy() { return file_ && file_->isBusy(); }

void CFileArcBase::wait() {
  if (file_ && members_.empty()) file_->wait();
}

// False for an archive in memory, and for one whose image was freed after its table was read,
// although both can be searched.
bool CFileArcBase::isReady() { return file_ && image_ && !isBusy() && !members_.empty(); }

const char* CFileArcBase::logName() const { return file_ ? file_->name_ : "in memory"; }

void CFileArcBase::s_arcReadEnd(void* archive) {
  auto& self = *static_cast<CFileArcBase*>(archive);
  if (!self.parseTable()) {
    err_printf("The archive %.160s is damaged and has no members.\n", self.logName());
  } else if (self.keep_ == Keep::kTableOnly && !self.members_.empty()) {
    self.freeImage();
  }
}

bool CFileArcBase::parseTable() {
  members_.clear();
  ByteReader values(bytesAt(image_, imageSize_));
  const auto header = values.read<archive::Header>();
  const std::string_view magic(header.magic, sizeof header.magic);
  const bool indexed = magic == archive::kIndexedMagic;
  if (!indexed && magic != archive::kFlatMagic) return false;

  // Starts right behind the header, where a flat archive has its entries. In an indexed one the
  // values come first, and both readers then advance in step.
  ByteReader entries = values;
  if (indexed) entries.seek(archive::indexedEntriesOffset(header.count));
  // Checks the whole table against the image before the loop, so a damaged count cannot lead past
  // the end.
  if (!entries.holds(entries.position(), header.count, sizeof(FILE_INFO))) return false;
  for (std::uint32_t i = 0; i < header.count; ++i) {
    const auto value = indexed ? values.read<std::uint16_t>() : static_cast<std::uint16_t>(i);
    addMember({entries.read<FILE_INFO>(), value});
  }
  // Members of the same name keep their order in the file, and the search by name finds the first
  // of them.
  std::ranges::stable_sort(members_, [](const Member& left, const Member& right) {
    return compareNames(left.info.name, right.info.name) < 0;
  });
  return true;
}

void CFileArcBase::addMember(const Member& member) {
  const FILE_INFO& info = member.info;
  // The last byte must be zero, so that a name can be logged and handed out as a C string. A bad
  // member is dropped alone and the others stay.
  if (info.name[archive::kNameSize - 1] != '\0') {
    err_printf("The archive %.120s has an over-long name: %.40s\n", logName(), info.name);
  } else if (std::uint64_t{info.offset} + info.size > archiveSize_) {
    err_printf("The archive %.120s ends before its member %s does.\n", logName(), info.name);
  } else {
    members_.push_back(member);
  }
}

int CFileArcBase::binary_find_tbl_n(const char* name) const {
  const FileKey<archive::kNameSize> key(name);
  // Finds the first member that does not sort before the key, which may also be the end or a
  // different name.
  const auto found = std::ranges::partition_point(
      members_, [&](const Member& member) { return compareNames(member.info.name, key.text) < 0; });
  if (found == members_.end() || compareNames(found->info.name, key.text) != 0) return -1;
  return static_cast<int>(found - members_.begin());
}

const CFileArcBase::Member* CFileArcBase::memberAt(int pos) const {
  // The cast turns -1 into a huge number, so a failed lookup can be passed on without a check and
  // ends as null here.
  return static_cast<std::size_t>(pos) < members_.size() ? &members_[pos] : nullptr;
}

int CFileArcBase::indexToDirect(int value) const {
  // A linear search, as the members are sorted by name and not by this value.
  const auto found = std::ranges::find(members_, value, &Member::indexValue);
  return found == members_.end() ? -1 : static_cast<int>(found - members_.begin());
}

int CFileArcBase::directToIndex(int pos) const {
  const Member* const member = memberAt(pos);
  return member ? member->indexValue : -1;
}

void* CFileArcBase::getDirect(int pos) const {
  const Member* const member = memberAt(pos);
  return member && image_ ? image_ + member->info.offset : nullptr;
}

unsigned CFileArcBase::sizeDirect(int pos) const {
  const Member* const member = memberAt(pos);
  return member ? member->info.size : 0;
}

const char* CFileArcBase::nameDirect(int pos) const {
  const Member* const member = memberAt(pos);
  return member ? member->info.name : nullptr;
}

void CFileArcBase::readDirect(int pos, unsigned ofs, unsigned len, void* dst) const {
  const ByteSpan bytes = bytesAt(getDirect(pos), sizeDirect(pos));
  // `dst` stays untouched when the offset is at or past the end. Otherwise the length is cut:
  // offset 90 in 100 bytes delivers 10, however many were asked for.
  if (ofs >= bytes.size()) return;
  std::memcpy(dst, &bytes[ofs], std::min<std::size_t>(len, bytes.size() - ofs));
}

void CFileArcBase::read(const char* name, unsigned ofs, unsigned len, void* dst) const {
  readDirect(binary_find_tbl_n(name), ofs, len, dst);
}

void CFileArcBase::readIndex(int value, unsigned ofs, unsigned len, void* dst) const {
  readDirect(indexToDirect(value), ofs, len, dst);
}

void* CFileArcSound::get(const char* name) {
  const int pos = binary_find_tbl_n(name);
  const Member* const member = memberAt(pos);
  // Cleared, because a closed file delivers nothing.
  void* const block = member ? GmemHeap_calloc(1, member->info.size) : nullptr;
  if (!block) return nullptr;
  // With a file behind the archive, the data comes from there, because the image may be gone. The
  // caller receives a heap block of its own either way.
  if (file_) {
    file_->read(block, static_cast<int>(member->info.offset), member->info.size, FILE_WAIT_SYNC);
  } else {
    readDirect(pos, 0, member->info.size, block);
  }
  return block;
}
