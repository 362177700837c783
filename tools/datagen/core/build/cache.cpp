#include "datagen/core/build/cache.h"

#include <utime.h>

#include <filesystem>

#include "datagen/core/build/digest.h"
#include "datagen/core/build/files.h"

namespace datagen {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kKeptBytes = std::uintmax_t{1} << 30;

void putSized(ByteWriter& file, ByteSpan bytes) {
  file.put<std::uint64_t>(bytes.size());
  file.putBytes(bytes);
}

ByteSpan takeSized(ByteReader& file) { return file.take(file.read<std::uint64_t>()); }

}  // namespace

std::string Cache::resultKey(const std::string& jobKey, const Inputs& inputs) const {
  return digest({jobKey, sources_.digestOf(inputs)});
}

std::string Cache::find(const std::string& jobKey) const {
  const std::string folder = folder_ + "/jobs/" + jobKey + "/";
  for (const std::string& name : filesBelow(folder)) {
    const std::string list = readFile(folder + name).value_or("");
    Inputs inputs;
    for (const std::string_view line : linesOf(list)) inputs.emplace(line);
    const std::string key = resultKey(jobKey, inputs);
    // Finds the result and marks it as used, in one.
    if (utime(resultPath(key).c_str(), nullptr) == 0) return key;
  }
  return {};
}

std::optional<std::vector<Member>> Cache::load(const std::string& resultKey) const {
  const Rope::Strand stored = mapFile(resultPath(resultKey));
  ByteReader file(stored.bytes);
  std::vector<Member> members;
  for (auto left = file.read<std::uint64_t>(); left > 0 && file.ok(); --left) {
    Member& member = members.emplace_back();
    member.container = file.read<Container>();
    member.containerFile = textOf(takeSized(file));
    member.name = textOf(takeSized(file));
    member.bytes = Rope(Rope::Strand{stored.owner, takeSized(file)});
  }
  if (!file.ok() || file.remaining() > 0) return {};
  return members;
}

std::string Cache::store(const std::string& jobKey, const Inputs& inputs,
                         const std::vector<Member>& members) const {
  ByteWriter count;
  count.put<std::uint64_t>(members.size());
  Rope file = count.take();
  for (const Member& member : members) {
    ByteWriter label;
    label.put(member.container);
    putSized(label, bytesOf(member.containerFile));
    putSized(label, bytesOf(member.name));
    label.put<std::uint64_t>(member.bytes.size());
    file.append(label.take());
    file.append(member.bytes);
  }
  const std::string key = resultKey(jobKey, inputs);
  writeFileAtomically(resultPath(key), file);

  std::string list;
  for (const std::string& input : inputs) list += input + '\n';
  writeFileAtomically(folder_ + "/jobs/" + jobKey + "/" + digest({list}), bytesOf(list));
  return key;
}

void Cache::trim() const {
  std::error_code vanished;
  std::multimap<fs::file_time_type, fs::path, std::greater<>> newestFirst;
  for (const auto& entry : fs::directory_iterator(resultPath(""), vanished)) {
    newestFirst.emplace(entry.last_write_time(vanished), entry.path());
  }
  std::uintmax_t kept = 0;
  for (const auto& [time, path] : newestFirst) {
    const std::uintmax_t size = fs::file_size(path, vanished);
    if (!vanished) kept += size;
    if (kept > kKeptBytes) fs::remove(path, vanished);
  }
}

}  // namespace datagen
