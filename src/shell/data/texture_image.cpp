/*
 * Builds textures from archive members, each owning the memory block that its image lies in. One
 * way copies the member out of an archive held in memory; the other, ArchivedTextures, lists
 * members by id and reads one when it is first looked up. Both end in textureOwning, which hands
 * the image to the deferred free once the texture has been sent to the driver.
 */
#include "shell/data/texture_image.h"

#include <cstring>
#include <utility>

#include "library/draw/txp.h"
#include "platform/file/file_manager.h"
#include "platform/log.h"
#include "platform/memory/deferred_free.h"
#include "platform/memory/program_heap.h"

namespace {

/// Takes over `image`, a block of the program heap or null.
std::shared_ptr<clsTxp> textureOwning(void* image, std::size_t size, const char* name) {
  // Members are destroyed in reverse order, so the texture goes before the image that it points
  // into.
  struct OwnedTexture {
    std::unique_ptr<void, GmemHeapDeleter> image;
    clsTxp texture;
  };
  const auto owned = std::make_shared<OwnedTexture>();
  owned->image.reset(image);
  if (!owned->texture.makeChecked(image, image ? size : 0, name, clsTxp::Upload::kOnFirstDraw))
    return nullptr;
  // Once drawn, the driver holds all of it. The texture's pointers into the image stay as they
  // are: sprites keep their low bits, and nothing reads through them after the upload.
  if (CGraTexRes* const resource =
          owned->texture.adapter ? owned->texture.adapter->resource.get() : nullptr) {
    // The weak pointer keeps this callback from holding the texture alive. If the texture is gone
    // by then, its image went with it and there is nothing to release.
    resource->whenSent = [kept = std::weak_ptr(owned)] {
      if (const auto texture = kept.lock()) g_delayFreeMgr.add(texture->image.release());
    };
  }
  // Points at the texture but shares ownership of the whole OwnedTexture, so the image lives as
  // long as the caller's pointer needs it.
  return {owned, &owned->texture};
}

void logMissing(const char* member) { err_printf("The texture %s is missing.\n", member); }

}  // namespace

intrusive_ptr<CFileArc> readArchive(const char* path) {
  intrusive_ptr<CFileArc> archive = g_pFileMgr->openArc(path);
  if (archive) archive->wait();
  return archive;
}

std::shared_ptr<clsTxp> loadArchivedTexture(const CFileArc* archive, const char* member) {
  if (!archive) return nullptr;
  const void* const image = archive->get(member);
  if (!image) {
    logMissing(member);
    return nullptr;
  }
  const std::size_t size = archive->size(member);
  // textureOwning frees what it is given, so it gets a copy and the archive keeps its own bytes.
  void* const copy = GmemHeap_malloc(size);
  if (copy) std::memcpy(copy, image, size);
  return textureOwning(copy, size, member);
}

void ArchivedTextures::open(const char* path) {
  close();
  archive_ = g_pFileMgr->openArcSound(path);
  if (archive_) archive_->wait();
}

void ArchivedTextures::close() {
  // find uses archive_ without a null check, so no unread entry may outlive the archive.
  entries_.clear();
  if (archive_) archive_->close();
  archive_ = nullptr;
}

void ArchivedTextures::list(int id, const char* member) {
  if (!archive_) return;
  if (archive_->size(member) == 0) return logMissing(member);
  entries_[id] = {.unreadMember = member};
}

clsTxp* ArchivedTextures::find(int id) const {
  const auto found = entries_.find(id);
  if (found == entries_.end()) return nullptr;
  Entry& entry = found->second;
  if (!entry.unreadMember.empty()) {
    // Emptying the name first means that a failed read is not repeated: later calls return null at
    // once. The local copy keeps `member` valid.
    const std::string name = std::exchange(entry.unreadMember, {});
    const char* const member = name.c_str();
    entry.texture = textureOwning(archive_->get(member), archive_->size(member), member);
  }
  return entry.texture.get();
}

std::vector<std::uint8_t> ArchivedTextures::read(const char* member) const {
  if (!archive_) return {};
  // Here get returns a block that the caller must free, which happens after the bytes are copied
  // into the vector.
  const std::unique_ptr<void, GmemHeapDeleter> block(archive_->get(member));
  if (!block) return {};
  const auto* const bytes = static_cast<const std::uint8_t*>(block.get());
  return {bytes, bytes + archive_->size(member)};
}
