#include "testing/scratch_folder.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace {

// The folders alive in this process. A child made by fork inherits the list but not the
// folders: only the process that made a folder removes it.
struct Live {
  std::string path;
  pid_t owner;
};
std::mutex& LiveMutex() {
  static std::mutex m;
  return m;
}
std::vector<Live>& LiveFolders() {
  static std::vector<Live>* live = new std::vector<Live>;  // outlives every static folder
  return *live;
}

void RemoveLive() {
  const pid_t self = ::getpid();
  std::vector<Live> live;
  {
    std::lock_guard lock(LiveMutex());
    live.swap(LiveFolders());
  }
  for (const Live& l : live) {
    if (l.owner != self) continue;
    std::error_code ignored;
    std::filesystem::remove_all(l.path, ignored);
  }
}

const int kSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The process is ending: what is not async-signal-safe here can at worst fail to remove.
void OnSignal(int signal) {
  RemoveLive();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& prefix, const std::filesystem::path& base) {
  std::string pattern = (base / (prefix + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + base.string());
  path_ = pattern;
  std::lock_guard lock(LiveMutex());
  LiveFolders().push_back({pattern, ::getpid()});
}

ScratchFolder::~ScratchFolder() {
  {
    std::lock_guard lock(LiveMutex());
    auto& live = LiveFolders();
    for (auto it = live.begin(); it != live.end(); ++it)
      if (it->path == path_.string()) {
        live.erase(it);
        break;
      }
  }
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchFolder::TempBase() { return std::filesystem::temp_directory_path(); }

std::filesystem::path ScratchFolder::MemoryBase() {
  return std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : TempBase();
}

std::filesystem::path ScratchFolder::ProgramBase() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : self.parent_path();
}

void RemoveScratchFoldersAlsoOnFailure() {
  static const bool installed = [] {
    std::atexit(RemoveLive);
    for (int s : kSignals) std::signal(s, OnSignal);
    return true;
  }();
  (void)installed;
}
