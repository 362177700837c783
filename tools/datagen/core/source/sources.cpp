/*
 * Answers the reading functions from the tree of the current build and notes each question in the
 * scope of the calling thread. digestOf later puts the same questions to a tree and hashes the
 * answers, which shows whether a stored result still holds. For that, each question that ask
 * records needs a branch in answer that covers all that the reader could have seen. Files and
 * folders are kept from their first reading, behind a mutex; names have no lock.
 */
#include "datagen/core/source/sources.h"

#include <climits>

#include "datagen/core/build/digest.h"
#include "datagen/core/build/files.h"
#include "datagen/core/source/checks.h"
#include "datagen/core/source/source_tree.h"

namespace datagen {
namespace {

// The questions of an input. Its arguments follow, each after a tab.
constexpr std::string_view kFile = "file";
constexpr std::string_view kFolder = "folder";
constexpr std::string_view kName = "name";
constexpr std::string_view kAllNames = "names";

// One scope for each thread, so jobs that run side by side note their inputs apart. Scopes do not
// nest: the end of one leaves the thread with none.
thread_local SourceScope* tScope = nullptr;

SourceScope& scope() {
  if (!tScope) fail("sources can be read only by an entry function or a job");
  return *tScope;
}

SourceTree& ask(std::string_view question, const std::string& first, std::string_view second = {}) {
  // Noted before the answer is known, so a missing file or name is an input as well, and its later
  // appearance changes the digest. A name gives "name\titem\tpotion"; a file has an empty last
  // field.
  scope().inputs.insert(std::string(question) + '\t' + first + '\t' + std::string(second));
  return scope().tree;
}

std::string takeField(std::string_view& input) {
  const std::string field(input.substr(0, input.find('\t')));
  input.remove_prefix(std::min(field.size() + 1, input.size()));
  return field;
}

// Shared by listSources and answer, so a recorded folder question sees exactly the list that the
// job saw. Files with other endings do not affect it.
std::vector<std::string> filesEndingIn(SourceTree& tree, const std::string& folder,
                                       std::string_view suffix) {
  std::vector<std::string> paths;
  for (const std::string& file : tree.filesIn(folder)) {
    if (file.ends_with(suffix)) paths.push_back(folder + "/" + file);
  }
  return paths;
}

}  // namespace

SourceTree::SourceTree(std::string root) : root_(std::move(root)) {
  const std::string folder = "src/records/ids/";
  for (const std::string& header : filesBelow(root_ + "/" + folder)) {
    // Headers are read in the order of filesBelow, and a value that uses a name from a header
    // further on is passed over.
    if (!header.ends_with(".h")) continue;
    names_.readHeader(folder + header, readFile(root_ + "/" + folder + header).value_or(""));
  }
}

bool SourceTree::isNew(const std::string& notice) {
  const std::lock_guard lock(mutex_);
  return notices_.insert(notice).second;
}

bool isFirstNotice(const std::string& notice) { return scope().tree.isNew(notice); }

const SourceTree::File* SourceTree::file(const std::string& path) {
  // Held during the reading too, so two threads cannot load the same file twice.
  const std::lock_guard lock(mutex_);
  const auto [entry, isNew] = files_.try_emplace(path);
  if (isNew) {
    const auto text = readFile(path.starts_with('/') ? path : root_ + "/data/" + path);
    // A missing file leaves its entry empty and so stays missing for the whole build.
    if (text) entry->second = File{*text, digest({*text})};
  }
  // The pointer outlives the lock: a map does not move its entries when it grows, and a loaded
  // entry is not changed again.
  return entry->second ? &*entry->second : nullptr;
}

const std::vector<std::string>& SourceTree::filesIn(const std::string& folder) {
  const std::lock_guard lock(mutex_);
  const auto [entry, isNew] = folders_.try_emplace(folder);
  if (isNew) entry->second = filesBelow(root_ + "/data/" + folder);
  return entry->second;
}

// Takes no lock itself, because file and filesIn lock the mutex, which one thread cannot lock
// twice.
std::string SourceTree::answer(std::string_view input) {
  const std::string question = takeField(input);
  const std::string subject = takeField(input);
  std::string reply;
  if (question == kFile) {
    if (const File* found = file(subject)) reply = found->digest;
  } else if (question == kFolder) {
    for (const std::string& path : filesEndingIn(*this, subject, input)) reply += path + '\t';
  } else if (question == kName) {
    if (const auto id = names_.find(subject, input)) reply = std::to_string(*id);
  } else if (question == kAllNames) {
    for (const NamedId& named : names_.all(subject)) {
      // Includes the file and the group, since namesOf hands those out too.
      reply += format("%s=%d %s %s\t", named.name.c_str(), named.id, named.file.c_str(),
                      named.group.c_str());
    }
  }
  return reply;
}

std::string SourceTree::digestOf(const Inputs& inputs) {
  std::string record;
  // The set is sorted, so the order in which a job asked does not matter.
  for (const std::string& input : inputs) record += input + '\n' + answer(input) + '\n';
  return digest({record});
}

SourceScope::SourceScope(SourceTree& tree, Role role) : tree(tree), role(role) { tScope = this; }

SourceScope::~SourceScope() { tScope = nullptr; }

const std::string& readSource(const std::string& path, const Where& from) {
  const SourceTree::File* file = ask(kFile, path).file(path);
  if (file) return file->text;
  // Without a place that named the file, the message points to the file itself.
  if (from.file.empty()) fail(sourceLine(path), "there is no such file");
  fail(from, "there is no file " + sourceLine(path).file);
}

// Notes the same question as readSource, so a change to the content counts even for a job that
// only asks whether the file is there.
bool sourceExists(const std::string& path) { return ask(kFile, path).file(path); }

std::vector<std::string> listSources(const std::string& folder, const std::string& suffix) {
  return filesEndingIn(ask(kFolder, folder, suffix), folder, suffix);
}

// Without a slash, npos + 1 is 0 and the whole path is the name. Only the last ending goes:
// a/b.tar.gz gives b.tar.
std::string stemOf(std::string_view path) {
  const std::string_view name = path.substr(path.rfind('/') + 1);
  return std::string(name.substr(0, name.rfind('.')));
}

Where sourceLine(const std::string& path, int line) {
  return {path.starts_with('/') ? path : "data/" + path, line};
}

void defineName(const std::string& kind, std::string_view name, int id, const Where& where) {
  // Jobs run side by side and read the names without a lock, so the table must not change under
  // them.
  if (scope().role != SourceScope::Role::kEntryFunction) fail("a job cannot define names");
  scope().tree.names().define(kind, name, id, where);
}

int idOf(const std::string& kind, std::string_view name, const Where& where) {
  // A number is the same in every build, so it is not noted as an input. The range check keeps the
  // conversion to int exact.
  if (const auto number = parseInteger(name)) return checkRange(*number, INT_MIN, INT_MAX, where);
  const auto id = ask(kName, kind, name).names().find(kind, name);
  if (!id) fail(where, "unknown " + kind + " '" + std::string(name) + "'");
  return *id;
}

// Unlike idOf, this does not accept a number as such: "5" is looked up as a name.
bool hasName(const std::string& kind, std::string_view name) {
  return ask(kName, kind, name).names().find(kind, name).has_value();
}

std::vector<NamedId> namesOf(const std::string& kind) {
  // The whole list is the input, so one more name of this kind changes the digest.
  return ask(kAllNames, kind).names().all(kind);
}

}  // namespace datagen
