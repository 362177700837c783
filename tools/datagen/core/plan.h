// How a content area tells the build what to make: its entry function defines its names and lists
// its jobs, and each job adds finished files to destinations.
//
// Entry functions run on every build, one after another, so they only list and parse. Jobs run side
// by side, and only when their result is not in the cache. A job's inputs are noted as it goes:
// whatever it reads through core/source/ or Svg, and the code of its area with all that this
// includes. A job therefore shares no changing state with another, not even a lazily loaded file.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "datagen/core/destinations.h"
#include "datagen/core/error.h"
#include "datagen/core/rope.h"
#include "datagen/core/source/languages.h"

namespace datagen {

class Image;

/// A finished file on its way to a destination. A Japanese member's name has the Japanese prefix:
/// it takes the place of the English member of its name in the Japanese twin of its container.
struct Member {
  Container container;
  std::string containerFile;
  std::string name;
  Rope bytes;
};

/// Collects what one job makes.
class Job {
 public:
  /// `sheetFolder` is empty unless contact sheets were asked for.
  explicit Job(std::string sheetFolder = {}) : sheetFolder_(std::move(sheetFolder)) {}

  void add(const Destination& destination, const std::string& name, Bytes bytes);

  /// The member of that name as the game reads it in one of the languages. The English one is
  /// what every build has always made; the Japanese one goes into the Japanese container.
  void add(Language language, const Destination& destination, const std::string& name, Bytes bytes);

  /// Adds the bytes in the form of an .lzs file.
  void addCompressed(const Destination& destination, const std::string& name, ByteSpan bytes);

  /// Whether `sheet` does anything; saves composing a preview that nobody will see.
  bool wantsSheets() const { return !sheetFolder_.empty(); }

  /// Writes NAME.png into the folder of --sheets: the pictures in rows, on a chequered ground.
  void sheet(const std::string& name, std::span<const Image> pictures) const;
  void sheet(const std::string& name, const Image& picture) const;

  std::vector<Member> takeMembers() { return std::move(members_); }

 private:
  std::string sheetFolder_;
  std::vector<Member> members_;
};

using JobFunction = std::function<void(Job&)>;

struct PlannedJob {
  std::string name;  ///< Unique in its area.
  bool hasOwnKey = false;
  std::string key;
  JobFunction run;
};

class Plan {
 public:
  /// Lists a job. All that the entry function reads counts among its inputs too, so it may capture
  /// anything (by value: it runs after the entry function has returned).
  void job(std::string name, JobFunction run);

  /// Lists a job that stays cached when the rest of what the entry function read changes. `key`
  /// must spell out all that it captures beyond its name, for example Toml::fingerprint().
  void job(std::string name, std::string key, JobFunction run);

  std::vector<PlannedJob> takeJobs() { return std::move(jobs_); }

 private:
  std::vector<PlannedJob> jobs_;
};

struct Area {
  const char* name;  ///< Its folder in tools/datagen/.
  void (*plan)(Plan&);
};

}  // namespace datagen
