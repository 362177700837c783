#include "datagen/core/build/build.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "datagen/core/build/cache.h"
#include "datagen/core/build/code_version.h"
#include "datagen/core/build/digest.h"
#include "datagen/core/build/files.h"
#include "datagen/core/build/output.h"

namespace datagen {
namespace {

struct Task {
  std::string name;  ///< "area/job".
  std::string key;   ///< Empty when the job cannot be cached.
  JobFunction run;
  std::string resultKey;  ///< Empty while the cache does not hold it.
  std::vector<Member> members;
  std::string error;
};

/// Runs the action and returns what went wrong, if anything.
std::string attempt(const std::string& name, const std::function<void()>& action) {
  try {
    action();
    return {};
  } catch (const SourceError& error) {
    return error.what();
  } catch (const std::exception& error) {
    return name + ": " + error.what();
  }
}

class Build {
 public:
  Build(const BuildOptions& options, BuildReport& report)
      : options_(options),
        report_(report),
        sources_(options.root),
        code_(options.root),
        cache_(options.cacheFolder, sources_) {}

  void run(std::span<const Area> areas) {
    for (const Area& area : areas) note(attempt(area.name, [&] { plan(area); }));
    if (!report_.errors.empty()) return;
    std::erase_if(tasks_, [&](const Task& task) { return !task.name.starts_with(options_.only); });
    if (tasks_.empty()) fail("no job's name begins with '" + options_.only + "'");
    report_.jobs = tasks_.size();

    if (options_.sheetFolder.empty()) forEachTask(&Build::lookUp);
    toRun_ = countUncached();
    const bool installs = options_.only.empty();
    if (installs && toRun_ == 0 && isUpToDate(options_.outFolder, stamp())) return;

    forEachTask(&Build::obtain);
    if (report_.jobsRun > 0) cache_.trim();
    if (!report_.errors.empty()) return;
    std::vector<Member> members = takeMembers();
    deliverReports(members);
    if (!installs) return;
    installFiles(options_.outFolder, assembleFiles(std::move(members)), stamp());
    report_.assembled = true;
  }

 private:
  /// Many jobs may stumble over the same line; it is told once.
  void note(const std::string& error) {
    auto& errors = report_.errors;
    if (!error.empty() && std::count(errors.begin(), errors.end(), error) == 0) {
      errors.push_back(error);
    }
  }

  void plan(const Area& area) {
    SourceScope scope(sources_, SourceScope::Role::kEntryFunction);
    Plan plan;
    area.plan(plan);
    const std::string planInputs = sources_.digestOf(scope.inputs);
    const CodeVersion code = code_.of(area.name);

    std::set<std::string> names;
    for (PlannedJob& job : plan.takeJobs()) {
      if (!names.insert(job.name).second) fail("two jobs are named " + job.name);
      const std::string name = area.name + ("/" + job.name);
      const std::string key = digest({code.digest, name, job.hasOwnKey ? job.key : planInputs});
      tasks_.push_back({name, code.isCompiled ? key : "", std::move(job.run)});
    }
  }

  void forEachTask(void (Build::*step)(Task&)) {
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
      for (std::size_t i = next++; i < tasks_.size(); i = next++) {
        tasks_[i].error = attempt(tasks_[i].name, [&] { (this->*step)(tasks_[i]); });
      }
    };
    std::vector<std::thread> others;
    for (int i = 1; i < options_.threads; ++i) others.emplace_back(work);
    work();
    for (std::thread& other : others) other.join();
    for (const Task& task : tasks_) note(task.error);
  }

  void lookUp(Task& task) {
    if (!task.key.empty()) task.resultKey = cache_.find(task.key);
  }

  void obtain(Task& task) {
    if (auto cached = task.resultKey.empty() ? std::nullopt : cache_.load(task.resultKey)) {
      task.members = std::move(*cached);
      return;
    }
    SourceScope scope(sources_, SourceScope::Role::kJob);
    Job job(options_.sheetFolder);
    task.run(job);
    task.members = job.takeMembers();
    if (!task.key.empty()) task.resultKey = cache_.store(task.key, scope.inputs, task.members);

    const std::lock_guard lock(progressMutex_);
    const int done = ++report_.jobsRun;
    if (options_.progress) options_.progress(done, std::max(done, toRun_), task.name);
  }

  int countUncached() const {
    return std::count_if(tasks_.begin(), tasks_.end(),
                         [](const Task& task) { return task.resultKey.empty(); });
  }

  std::string stamp() const {
    std::string keys;
    for (const Task& task : tasks_) keys += task.resultKey + ' ';
    return digest({keys});
  }

  std::vector<Member> takeMembers() {
    std::vector<Member> members;
    std::map<std::string, std::string> makers;
    for (Task& task : tasks_) {
      for (Member& member : task.members) {
        const std::string folder = member.containerFile.empty() ? "" : member.containerFile + "/";
        const auto [first, isNew] = makers.try_emplace(folder + member.name, task.name);
        if (!isNew)
          fail(Where{first->first}, "made by both " + first->second + " and " + task.name);
        members.push_back(std::move(member));
      }
    }
    return members;
  }

  /// Takes out what is for the developer rather than the game.
  void deliverReports(std::vector<Member>& members) {
    for (const Member& member : members) {
      if (member.container == Container::kNote) {
        report_.notes.emplace_back(textOf(member.bytes.joined()));
      }
      if (member.container == Container::kReport && !options_.reportFolder.empty()) {
        writeFileAtomically(options_.reportFolder + "/" + member.name, member.bytes);
      }
    }
    std::erase_if(members, [](const Member& member) {
      return member.container == Container::kNote || member.container == Container::kReport;
    });
  }

  const BuildOptions& options_;
  BuildReport& report_;
  SourceTree sources_;
  CodeVersions code_;
  Cache cache_;
  std::vector<Task> tasks_;
  int toRun_ = 0;
  std::mutex progressMutex_;
};

}  // namespace

BuildReport build(const BuildOptions& options, std::span<const Area> areas) {
  BuildReport report;
  const std::string error = attempt("datagen", [&] { Build(options, report).run(areas); });
  if (!error.empty()) report.errors.push_back(error);
  return report;
}

}  // namespace datagen
