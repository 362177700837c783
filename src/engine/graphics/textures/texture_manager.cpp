// The pool of texture resources, and the upload queue.
#include <functional>
#include <utility>

#include "engine/graphics/textures/texture.h"

// Hands out texture records from a fixed pool, builds views on them and carries out queued
// uploads. Once constructed, the manager keeps each record on one of two doubly linked lists, free
// or in use. The createTex overloads pop a record, fill it and wrap it in a view; when its last
// reference goes, forceRelease pushes it back. Uploads queued with addTexLoadRq hold their views
// until run2 or dropUploads. The reference hooks test the global manager first, so they do nothing
// before create or after release.
CGraTexMgr* g_pGraTexMgr = nullptr;

namespace {

/// No view lies in the first page of memory.
constexpr std::uintptr_t kLowestAddress = 4096;

// The address test also turns away null.
bool isCounted(const CGraTex* view) {
  return g_pGraTexMgr && reinterpret_cast<std::uintptr_t>(view) >= kLowestAddress;
}

bool isPooled(const CGraTexRes* resource) {
  return g_pGraTexMgr && g_pGraTexMgr->isGraTexAdr(resource);
}

// Unlinks the record from whichever list it is on, so the same code serves taking and returning.
// The heads are records that carry no image, which spares a special case for the first element.
void moveToFront(CGraTexRes& head, CGraTexRes& resource) {
  if (resource.previous) resource.previous->next = resource.next;
  if (resource.next) resource.next->previous = resource.previous;
  resource.previous = &head;
  resource.next = std::exchange(head.next, &resource);
  if (resource.next) resource.next->previous = &resource;
}

}  // namespace

void intrusive_ptr_add_ref(CGraTexRes* resource) {
  if (isPooled(resource)) resource->incRef();
}

void intrusive_ptr_release(CGraTexRes* resource) {
  if (isPooled(resource)) resource->decRef();
}

void intrusive_ptr_add_ref(CGraTex* view) {
  if (isCounted(view)) view->addRef();
}

void intrusive_ptr_release(CGraTex* view) {
  if (isCounted(view)) view->subRef_and_release();
}

CGraTexMgr::CGraTexMgr() {
  // Counts down because each record goes to the front: record 0 ends up first and is handed out
  // first.
  for (int i = kCapacity - 1; i >= 0; --i) {
    resources_[i].poolIndex = static_cast<std::uint16_t>(i);
    moveToFront(freeHead_, resources_[i]);
  }
}

void CGraTexMgr::create() { g_pGraTexMgr = new CGraTexMgr; }

void CGraTexMgr::release() {
  CGraTexMgr* manager = g_pGraTexMgr;
  if (!manager) return;
  // Goes first, while references still count. A view held only by the queue is deleted here and
  // leaves the chain before it is walked.
  manager->uploadQueue_.clear();
  // Resetting the pointers deletes no view, so the chain stays intact during the walk. Records
  // still in use afterwards are released by force, each moving to the free list, which ends that
  // loop.
  for (CGraTex* view = CGraTex::deveLinkTop; view; view = view->deveLinkNext) {
    view->resource.reset();
    view->palette.reset();
  }
  while (manager->inUseHead_.next) manager->inUseHead_.next->forceRelease();
  // The global is null before the destructor runs, so the hooks ignore late references. It cannot
  // be cleared earlier, because forceRelease needs it.
  delete std::exchange(g_pGraTexMgr, nullptr);
}

// The record has a count of 0 until the returned pointer takes the first reference. create sets
// only this function's copy of `pixels` to null; with an empty pool the pixels are not taken.
intrusive_ptr<CGraTexRes> CGraTexMgr::createResource(void* pixels, unsigned width, unsigned height,
                                                     unsigned format, const char* name) {
  CGraTexRes* resource = popEmptyGraTex();
  if (resource) resource->create(pixels, width, height, static_cast<ETex_Fmt>(format), false, name);
  return resource;
}

intrusive_ptr<CGraTex> CGraTexMgr::createTex(void* pixels, unsigned width, unsigned height,
                                             unsigned format, bool compressed, const char* name) {
  const auto resource = createResource(pixels, width, height, format, name);
  return resource ? new CGraTex(resource, compressed) : nullptr;
}

intrusive_ptr<CGraTex> CGraTexMgr::createTex(void* pixels, unsigned width, unsigned height,
                                             unsigned format, intrusive_ptr<CGraClutRes> palette,
                                             bool, const char* name, int paletteNumber) {
  auto resource = createResource(pixels, width, height, format, name);
  // An empty pool shows up as a null resource, for which loadTex gives null.
  return loadTex(resource, palette, paletteNumber);
}

intrusive_ptr<CGraTex> CGraTexMgr::createTex(void* pixels, unsigned width, unsigned height,
                                             unsigned format, unsigned* paletteEntries,
                                             unsigned paletteCount, unsigned paletteFormat,
                                             bool loaded, const char* name, int paletteNumber) {
  intrusive_ptr<CGraClutRes> palette;
  // Without entries, or when the palette pool is empty, the image is still made, with no palette.
  if (paletteEntries) {
    palette = g_pGraClutMgr->createClut(paletteEntries, static_cast<int>(paletteCount),
                                        static_cast<EClutFmt>(paletteFormat));
  }
  return createTex(pixels, width, height, format, palette, loaded, name, paletteNumber);
}

// The new view shares image and palette but has its own palette offset.
intrusive_ptr<CGraTex> CGraTexMgr::loadTex(const intrusive_ptr<CGraTex>& view, int paletteNumber) {
  return view ? loadTex(view->resource, view->palette, paletteNumber) : nullptr;
}

intrusive_ptr<CGraTex> CGraTexMgr::loadTex(intrusive_ptr<CGraTexRes>& resource,
                                           intrusive_ptr<CGraClutRes>& palette, int paletteNumber) {
  return resource ? new CGraTex(resource, palette, paletteNumber) : nullptr;
}

CGraTexRes* CGraTexMgr::popEmptyGraTex() {
  CGraTexRes* resource = freeHead_.next;
  // The record counts as in use at once, before it is filled.
  if (resource) moveToFront(inUseHead_, *resource);
  return resource;
}

void CGraTexMgr::pushEmptyGraTex(CGraTexRes* resource) {
  if (isGraTexAdr(resource)) moveToFront(freeHead_, *resource);
}

// std::less_equal orders unrelated pointers too, which the built-in operator does not promise. The
// two list heads lie outside the range, and so does null.
bool CGraTexMgr::isGraTexAdr(const CGraTexRes* resource) const {
  return std::less_equal<>()(&resources_[0], resource) &&
         std::less_equal<>()(resource, &resources_[kCapacity - 1]);
}

void CGraTexMgr::addTexLoadRq(intrusive_ptr<CGraTex> view, int clutOfs) {
  uploadQueue_.push_back({std::move(view), clutOfs});
}

void CGraTexMgr::run() {
  // Ageing frees slots but moves no record between lists, so `next` stays valid.
  for (CGraTexRes* resource = inUseHead_.next; resource; resource = resource->next) {
    resource->checkAutoRelease();
  }
}

// Nothing called in the loop may queue a request, since growing the vector would invalidate the
// iteration. Two requests for one variant cost a single upload, as beginUpload finds the second
// one done.
void CGraTexMgr::run2() {
  for (const TEXLOAD_RQ_INFO& request : uploadQueue_) {
    // A view that only this request holds is never drawn, and its borrowed pixels may be gone.
    if (request.view->refCount() > 1) request.view->preTexLoad(request.clutOfs);
  }
  uploadQueue_.clear();
}
