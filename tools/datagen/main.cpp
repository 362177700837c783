// Compiles data/ into the files that the game reads. See docs/making-content.md.
#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>

#include "datagen/areas.h"
#include "datagen/core/build/build.h"

namespace {

constexpr const char* kUsage =
    "usage: datagen [--root DIR] [--out DIR] [--cache DIR] [--only AREA[/JOB]] [--sheets DIR]\n"
    "  --root    the repository (the current folder)\n"
    "  --out     the game's folder (game/ beside this program)\n"
    "  --cache   where finished jobs are kept (build/data-cache)\n"
    "  --only    run just the jobs whose names begin so, and leave the game's folder alone\n"
    "  --sheets  write contact sheets of the pictures there\n"
    "Reports, such as reach.txt, go beside this program.\n";

// Counts the processors that this process may run on, not all that the machine has: bound to 4 of
// 16, it gives 4. If the system cannot tell, one thread is used.
int usableProcessors() {
  cpu_set_t usable;
  return sched_getaffinity(0, sizeof(usable), &usable) == 0 ? CPU_COUNT(&usable) : 1;
}

// Arguments come in pairs, a name and then its value. An unknown name, or a last name with no
// value, gives no options, and main() then prints the usage. A name given twice keeps its later
// value.
std::optional<datagen::BuildOptions> parseArguments(int count, char** arguments) {
  datagen::BuildOptions options{.root = ".", .threads = usableProcessors()};
  // Points into `options`, so the loop fills the fields directly.
  const std::map<std::string, std::string*> settings = {{"--root", &options.root},
                                                        {"--out", &options.outFolder},
                                                        {"--cache", &options.cacheFolder},
                                                        {"--only", &options.only},
                                                        {"--sheets", &options.sheetFolder}};
  for (int i = 1; i < count; i += 2) {
    const auto setting = settings.find(arguments[i]);
    if (setting == settings.end() || i + 1 == count) return {};
    *setting->second = arguments[i + 1];
  }
  // Catches a wrong root, such as a start from another folder, before any job runs.
  if (!std::filesystem::is_directory(options.root + "/tools/datagen")) return {};
  // The default depends on the root, so it has to wait until all arguments are read. An empty
  // value counts as not given.
  if (options.cacheFolder.empty()) options.cacheFolder = options.root + "/build/data-cache";
  // The link leads to the running program itself, whatever the current folder or the name it was
  // started by.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  if (options.outFolder.empty()) options.outFolder = program.parent_path() / "game";
  options.reportFolder = program.parent_path();
  return options;
}

/// A terminal gets one line that is rewritten; a log gets a line for each job.
void showProgress(int done, int total, const std::string& job) {
  // The last job ends with a newline even on a terminal, so that what is printed next gets its own
  // line.
  const bool rewrites = isatty(STDOUT_FILENO) && done < total;
  // Wipes what a longer job name left behind on the rewritten line.
  const char* clear = isatty(STDOUT_FILENO) ? "\033[K" : "";
  std::printf("%s[%d/%d] %s%c", clear, done, total, job.c_str(), rewrites ? '\r' : '\n');
  // A line that ends in a carriage return would otherwise stay in the buffer.
  std::fflush(stdout);
}

}  // namespace

// Exits with 2 for bad arguments, 1 when the build reports errors, and 0 otherwise.
int main(int count, char** arguments) {
  auto options = parseArguments(count, arguments);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  options->progress = showProgress;

  const auto start = std::chrono::steady_clock::now();
  const datagen::BuildReport report = datagen::build(*options, datagen::allAreas());
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

  for (const std::string& error : report.errors) std::fprintf(stderr, "%s\n", error.c_str());
  if (!report.errors.empty()) return 1;
  // Notes are printed as they stand, so unlike errors they must bring their own line ends.
  for (const std::string& note : report.notes) std::fputs(note.c_str(), stdout);
  if (report.assembled) {
    std::printf("Game data: %d of %d jobs run, %.1f s\n", report.jobsRun, report.jobs,
                took.count());
  }
  return 0;
}
