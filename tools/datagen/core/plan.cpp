/*
 * Gathers the members of a job and the jobs of a plan until they are taken away. Each way of
 * adding a member ends in the first add, which checks the size before it stores anything.
 */
#include "datagen/core/plan.h"

#include "datagen/core/build/files.h"
#include "datagen/core/image/sheet.h"
#include "datagen/core/writers/lzss.h"
#include "records/formats/containers/data_index.h"

namespace datagen {

void Job::add(const Destination& destination, const std::string& name, Bytes bytes) {
  if (bytes.size() > destination.largestMember) {
    fail(format("%s has %zu bytes, but the buffer for a member of %s holds %zu", name.c_str(),
                bytes.size(), destination.file, destination.largestMember));
  }
  members_.push_back({destination.container, destination.file, name, std::move(bytes)});
}

void Job::add(Language language, const Destination& destination, const std::string& name,
              Bytes bytes) {
  const bool japanese = language == Language::kJapanese;
  add(destination, japanese ? std::string(data_index::kJapanesePrefix) + name : name,
      std::move(bytes));
}

// The limit of the destination applies to the packed size, since add sees only what writeLzsFile
// returns.
void Job::addCompressed(const Destination& destination, const std::string& name, ByteSpan bytes) {
  add(destination, name, writeLzsFile(bytes));
}

void Job::sheet(const std::string& name, std::span<const Image> pictures) const {
  // A job may call this on every run: without a sheet folder, or without pictures, nothing is
  // written.
  if (!wantsSheets() || pictures.empty()) return;
  writeFileAtomically(sheetFolder_ + "/" + name + ".png", Rope(encodePng(contactSheet(pictures))));
}

void Job::sheet(const std::string& name, const Image& picture) const {
  sheet(name, std::span(&picture, 1));
}

void Plan::job(std::string name, JobFunction run) {
  jobs_.push_back({std::move(name), false, {}, std::move(run)});
}

// The flag set here keeps a job with an empty key apart from one that was listed without a key.
void Plan::job(std::string name, std::string key, JobFunction run) {
  jobs_.push_back({std::move(name), true, std::move(key), std::move(run)});
}

}  // namespace datagen
