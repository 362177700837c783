#include "shell/data/texture_image.h"

#include <cstring>

#include "library/draw/txp.h"
#include "library/pack/heap_block.h"
#include "platform/file/file_manager.h"
#include "platform/log.h"

intrusive_ptr<CFileArc> readArchive(const char* path) {
  intrusive_ptr<CFileArc> archive = g_pFileMgr->openArc(path);
  if (archive) archive->wait();
  return archive;
}

std::shared_ptr<clsTxp> loadArchivedTexture(const CFileArc* archive, const char* member) {
  if (!archive) return nullptr;
  const void* const image = archive->get(member);
  if (!image) {
    err_printf("The texture %s is missing.\n", member);
    return nullptr;
  }
  struct OwnedTexture {
    HeapBlock bytes;
    clsTxp texture;
  };
  const auto owned = std::make_shared<OwnedTexture>();
  HeapBlock& bytes = owned->bytes = HeapBlock(archive->size(member));
  if (bytes) std::memcpy(bytes.data(), image, bytes.size());
  if (!owned->texture.makeChecked(bytes.data(), bytes.size(), member)) return nullptr;
  return {owned, &owned->texture};
}
