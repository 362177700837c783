/*
 * Lends GL list names from one shared pool to CDisplayList objects and takes them back when the
 * objects are released. sInit has to come before the first begin, which gives a half its name and
 * vertex memory and opens the recording; takeVertexMemory then serves from that half until end
 * marks the list as built. release returns the names at once but leaves the GL clean-up to tasks
 * that run later. sTerm uses the pool's set of holders to empty the lists that still exist.
 */
#include "engine/graphics/display_list.h"

#include <GL/glew.h>

#include <deque>
#include <unordered_set>
#include <utility>

#include "engine/graphics/device.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/gl_state.h"
#include "engine/graphics/ortho_camera.h"
#include "platform/log.h"
#include "platform/memory/deferred_free.h"
#include "platform/memory/program_heap.h"

namespace {

constexpr std::size_t kListNames = 40960;

/// GL work that waits two drawn frames, until no draw object can refer to its subject.
class DeferredGlTask : public CTask {
 public:
  void exec() final {
    // Only runs in which drawing is accepted count: the first lowers the countdown to 1, the
    // second to 0 and does the work. The task then deletes itself, so it must come from new.
    if (!isDrawAccepted() || --countdown_ > 0) return;
    finish();
    delete this;
  }

 private:
  static constexpr std::uint16_t kPriority = 0x8000;
  virtual void finish() = 0;
  int countdown_ = 2;

 protected:
  DeferredGlTask() : CTask(kPriority) {}
};

class CTsk_glListClear final : public DeferredGlTask {
 public:
  explicit CTsk_glListClear(GLuint name) : name_(name) {}

 private:
  void finish() override {
    // An empty recording drops the old commands but keeps the name reserved in GL, so that the
    // pool can lend it again.
    glNewList(name_, GL_COMPILE);
    glEndList();
  }

  GLuint name_;
};

class CTsk_glDeleteBuffers final : public DeferredGlTask {
 public:
  explicit CTsk_glDeleteBuffers(std::vector<GLuint> names) : names_(std::move(names)) {}

 private:
  void finish() override {
    for (const GLuint name : names_) err_printf("Delete VBO(DL):0x%0x\n", name);
    glDeleteBuffers(static_cast<GLsizei>(names_.size()), names_.data());
  }

  std::vector<GLuint> names_;
};

void schedule(CTask* task) {
  // Without a task manager, or when it refuses the task, the task is deleted and its GL work is
  // not done.
  if (!g_pTaskMgr || !g_pTaskMgr->add(task)) delete task;
}

}  // namespace

/// First in, first out. Names are generated as they are taken: reserving them all slows start-up.
struct CDisplayList::NamePool {
  std::size_t freeCount() const { return kListNames - generated.size() + returned.size(); }

  GLuint take() {
    // New names go first, then the one returned longest ago, which keeps a returned name idle
    // while its delayed clear is waiting. Once all are generated, `returned` must not be empty;
    // equip checks this through freeCount.
    if (generated.size() < kListNames) return generated.emplace_back(glGenLists(1));
    const GLuint name = returned.front();
    returned.pop_front();
    return name;
  }

  std::vector<GLuint> generated;
  std::deque<GLuint> returned;
  std::unordered_set<CDisplayList*> holders;
};

CDisplayList::NamePool* CDisplayList::s_pGlIndexList_ = nullptr;
unsigned CDisplayList::s_listStart_ = 0;
int CDisplayList::s_makers_ = 0;

void CDisplayList::sInit() { s_pGlIndexList_ = new NamePool; }

void CDisplayList::sTerm() {
  if (!s_pGlIndexList_) return;
  for (const GLuint name : s_pGlIndexList_->generated) glDeleteLists(name, 1);
  for (CDisplayList* list : s_pGlIndexList_->holders) list->forget();
  // The pointer becomes null, so the destructor of a list that outlives the pool returns early
  // from release.
  delete std::exchange(s_pGlIndexList_, nullptr);
}

bool CDisplayList::equip(Half& half, unsigned namesNeeded, unsigned vertexBytes) {
  // A half keeps its name and memory from its first recording, so a different `vertexBytes` later
  // has no effect.
  if (half.name) return true;
  if (!s_pGlIndexList_ || s_pGlIndexList_->freeCount() < namesNeeded) return false;
  if (vertexBytes) {
    half.memory =
        static_cast<std::uint8_t*>(GmemHeap_memalign(kVertexMemoryAlignment, vertexBytes));
  }
  half.capacity = half.memory ? vertexBytes : 0;
  half.name = s_pGlIndexList_->take();
  s_pGlIndexList_->holders.insert(this);
  s_listStart_ = s_pGlIndexList_->generated.front();
  return true;
}

bool CDisplayList::begin(bool doubleBuffered, unsigned vertexBytes) {
  if (!(flags_ & kBuilt)) {
    if (!equip(halves_[0], doubleBuffered ? 2 : 1, vertexBytes)) return false;
  } else if (doubleBuffered) {
    // Flipped before equipping, so the recordings of a double-buffered list go to halves 0, 1, 0
    // and so on. The second half gets its name only at the second recording.
    flags_ ^= kSecondHalf;
    if (!equip(halves_[1], 1, vertexBytes)) return false;
  }
  halves_[currentHalf()].used = 0;
  grListCreateStart(this);
  flags_ |= kRecording;
  ++s_makers_;
  return true;
}

std::uint8_t CDisplayList::end() {
  if (--s_makers_ == 0 && g_pOrthoCameraMgr) g_pOrthoCameraMgr->drawing = false;
  grListCreateEnd(this);
  // A first recording returns 0x50, recording and built, and stores 0x40.
  const std::uint8_t built = flags_ | kBuilt;
  flags_ = built & ~kRecording;
  return built;
}

void CDisplayList::draw(float z) const {
  if (!name()) return;
  g_pGraZObjMgr->add_DL(z, name(), 0, nullptr, false, false, 0, CGraZObjMgr::STENCIL_NONE, 0);
}

int CDisplayList::drawDirect() const { return grCallList(name()); }

void CDisplayList::release() {
  if (!s_pGlIndexList_) return;
  for (const Half& half : halves_) {
    if (!half.name) continue;
    schedule(new CTsk_glListClear(half.name));
    s_pGlIndexList_->returned.push_back(half.name);
  }
  if (!bufferNames_.empty()) schedule(new CTsk_glDeleteBuffers(bufferNames_));
  s_pGlIndexList_->holders.erase(this);
  // Comes last, because it wipes the names read above. A second release then finds nothing to give
  // back.
  forget();
}

void CDisplayList::forget() {
  for (Half& half : halves_) {
    g_delayFreeMgr.add(half.memory);
    half = {};
  }
  flags_ = 0;
  bufferNames_ = std::vector<unsigned>();
}

unsigned CDisplayList::genBuffer() {
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  err_printf("Gen VBO(DL):0x%0x\n", buffer);
  return bufferNames_.emplace_back(buffer);
}

void* CDisplayList::takeVertexMemory(unsigned bytes) {
  Half& half = halves_[currentHalf()];
  // Rounds up to the alignment: with 40 bytes used, the next block starts at 64, and a request for
  // 100 leaves 164 in use. A request that does not fit changes nothing, so a smaller one may still
  // succeed.
  const std::uint64_t offset = (half.used + kVertexMemoryAlignment - 1) & -kVertexMemoryAlignment;
  if (!half.memory || offset + bytes > half.capacity) return nullptr;
  half.used = static_cast<std::uint32_t>(offset + bytes);
  return half.memory + offset;
}
