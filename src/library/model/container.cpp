/*
 * Binds a model container in memory to a numbered slot, where modelInSlot() finds it.
 * Vel3dSetFileAddr() reads the records in file order into a BoundModel, checks their indices, and
 * only then prepares the textures and fills the slot. The records are used in place, not copied,
 * so the bytes must stay where they are until the slot is unbound. Vel3dUnbindFiles() drops the
 * models that start in a given stretch of memory.
 */
#include "library/model/container.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "library/model/bound_model.h"
#include "platform/log.h"
#include "records/formats/txp.h"

namespace {

/// Owned. They are plain pointers because nothing may be freed after the program heap has gone.
BoundModel* ssPsp3dFileData[kModelSlotCount];
// Raised before use, so the first bound model gets 1.
unsigned lastSerial;

bool isSlot(int slot) { return slot >= 0 && slot < kModelSlotCount; }
void unbind(int slot) { delete std::exchange(ssPsp3dFileData[slot], nullptr); }

/// The next records, in place; none when the bytes end first.
template <typename Record>
std::span<const Record> takeRecords(ByteReader& reader, std::size_t count) {
  // Records start wherever the previous one ended, so a type that needs alignment could not be
  // read in place.
  static_assert(alignof(Record) == 1);
  const ByteSpan bytes = reader.take(count * sizeof(Record));
  return {reinterpret_cast<const Record*>(bytes.data()), bytes.size() / sizeof(Record)};
}

/// Never null: past the end it is a blank record, and the reader has failed.
template <typename Record>
const Record* takeRecord(ByteReader& reader) {
  // Static, because the returned pointer outlives this call.
  static constexpr Record kBlank{};
  const auto records = takeRecords<Record>(reader, 1);
  return records.empty() ? &kBlank : records.data();
}

BoundModel::Scene readScene(ByteReader& reader) {
  BoundModel::Scene scene{takeRecord<stcPsp3dScene>(reader), {}};
  scene.parts.resize(scene.record->partCount);
  for (BoundModel::Part& part : scene.parts) {
    part.record = takeRecord<stcPsp3dPart>(reader);
    part.keys = takeRecords<stcPsp3dKey>(reader, part.record->keyCount);
    part.alphaKeys = takeRecords<stcPsp3dAlphaKey>(reader, part.record->alphaKeyCount);
    reader.skip(part.record->extraBytes);
  }
  return scene;
}

BoundModel::Mesh readMesh(ByteReader& reader) {
  BoundModel::Mesh mesh{takeRecord<stcPsp3dMesh>(reader), {}};
  mesh.strips.resize(mesh.record->stripCount);
  for (BoundModel::Strip& strip : mesh.strips) {
    strip.record = takeRecord<stcPsp3dStrip>(reader);
    strip.vertices = takeRecords<stcPsp3dVertex>(reader, strip.record->vertexCount);
  }
  return mesh;
}

bool readRecords(BoundModel& bound, std::uint8_t* data, std::size_t size) {
  ByteReader reader(bytesAt(data, size));
  const stcPsp3dHeader& header = *(bound.header = takeRecord<stcPsp3dHeader>(reader));
  bound.lookup = reader.take(header.lookupSize);
  // Skips the padding after the table: the negated size wraps, so with an alignment of 4 a table
  // of 5 bytes skips 3.
  reader.skip(-bound.lookup.size() % model::kLookupAlignment);
  // Stops at the first shortage, so that a large count does not pile up blank scenes.
  for (int i = 0; i < header.sceneCount && reader.ok(); ++i) {
    bound.scenes.push_back(readScene(reader));
  }
  for (int i = 0; i < header.meshCount && reader.ok(); ++i)
    bound.meshes.push_back(readMesh(reader));
  for (int i = 0; i < header.textureCount; ++i) {
    BoundModel::Texture& texture = bound.textures.emplace_back();
    texture.record = takeRecord<stcPsp3dTexture>(reader);
    // Taken before the reader moves past the image, and from `data` because make() will write to
    // the palette there.
    texture.image.data = data + reader.position();
    if (!txp::isValid(reader.take(texture.record->size))) return false;
  }
  return reader.ok();
}

// Follows parent links, at most one for each part. Two parts that name each other use up both
// links without meeting kNone and fail, as does a parent number that is neither a part nor kNone.
bool reachesRoot(const BoundModel::Scene& scene, std::size_t part) {
  for (std::size_t links = 0; links < scene.parts.size() && part < scene.parts.size(); ++links) {
    part = scene.parts[part].record->parent;
  }
  return part == model::kNone;
}

bool hasSoundIndices(const BoundModel& bound) {
  for (const BoundModel::Scene& scene : bound.scenes) {
    for (std::size_t part = 0; part < scene.parts.size(); ++part) {
      const std::size_t mesh = scene.parts[part].record->mesh;
      if (mesh != model::kNone && mesh >= bound.meshes.size()) return false;
      if (!reachesRoot(scene, part)) return false;
    }
  }
  for (const BoundModel::Mesh& mesh : bound.meshes) {
    for (const BoundModel::Strip& strip : mesh.strips) {
      const std::size_t first = strip.record->texture;
      if (first >= bound.textures.size()) return false;
      // The animation's textures follow the first one. With 5 textures, a first of 3 and a length
      // of 2 just fits; a length of 3 does not.
      if (first + bound.textures[first].record->animationLength > bound.textures.size())
        return false;
    }
  }
  return true;
}

}  // namespace

int BoundModel::sceneIndex(int number) const {
  // A negative number becomes a huge index and so falls back to 0. The result is also 0 when there
  // are no scenes at all, so it does not prove that one exists.
  auto index = static_cast<std::size_t>(number);
  if (!lookup.empty()) index = index < lookup.size() ? lookup[index] : 0;
  return index < scenes.size() ? static_cast<int>(index) : 0;
}

BoundModel* modelInSlot(int slot) { return isSlot(slot) ? ssPsp3dFileData[slot] : nullptr; }

bool Vel3dSetFileAddr(void* data, std::size_t size, int slot, const char* name) {
  if (!isSlot(slot)) {
    err_printf("There is no slot %d for a model of %s.\n", slot, name);
    return false;
  }
  // The old model goes before the new one is read, so a damaged file leaves the slot empty.
  unbind(slot);
  auto bound = std::make_unique<BoundModel>();
  if (!readRecords(*bound, static_cast<std::uint8_t*>(data), size) || !hasSoundIndices(*bound)) {
    err_printf("A model of %s is missing or damaged.\n", name);
    return false;
  }
  // Left until every check has passed, because make() rewrites the palettes in the caller's bytes.
  // Binding the same bytes again needs a fresh load, or the palettes are converted twice.
  for (BoundModel::Texture& texture : bound->textures) texture.image.make();
  bound->serial = ++lastSerial;
  ssPsp3dFileData[slot] = bound.release();
  return true;
}

void Vel3dUnbindFiles(ByteSpan bytes) {
  // Orders pointers into unrelated blocks, for which the built-in < promises no consistent result.
  const std::less<const void*> isBefore;
  for (int slot = 0; slot < kModelSlotCount; ++slot) {
    const BoundModel* const bound = ssPsp3dFileData[slot];
    // The end is exclusive: a model that starts right after the range stays bound.
    if (bound && !isBefore(bound->header, bytes.data()) &&
        isBefore(bound->header, bytes.data() + bytes.size())) {
      unbind(slot);
    }
  }
}

// No destructor does this at exit, so it has to be called while the heap still exists if the
// models are to be freed.
void Vel3dUnbindAllFiles() {
  for (int slot = 0; slot < kModelSlotCount; ++slot) unbind(slot);
}
