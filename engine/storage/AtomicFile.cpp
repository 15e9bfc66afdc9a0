#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <random>
#include <system_error>

namespace engine {
namespace {
constexpr std::string_view kTemporaryMark = ".tmp-";

std::string lastError(std::string_view what) {
  return std::string(what) + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// A write past the process's file-size limit raises SIGXFSZ, which ends the process by
// default; ignored, the write fails with EFBIG and the save reports it like a full disk.
void ignoreFileSizeSignal() {
  static std::once_flag once;
  std::call_once(once, [] { ::signal(SIGXFSZ, SIG_IGN); });
}

std::string randomSuffix() {
  static thread_local std::mt19937_64 bits(std::random_device{}());
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string s;
  for (int i = 0; i < 10; ++i) s += kDigits[bits() % 36];
  return s;
}

// The process id in a temporary file's name ("prefs.json.tmp-4242-k3j2..."; older saves wrote
// "prefs.json.tmp-4242"), or none for other names.
std::optional<pid_t> writerOf(const std::string& name) {
  size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string::npos || mark == 0) return std::nullopt;
  std::string_view rest(name);
  rest.remove_prefix(mark + kTemporaryMark.size());
  pid_t pid = 0;
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
  if (error != std::errc() || end == rest.data() || pid <= 0) return std::nullopt;
  if (end != rest.data() + rest.size() && *end != '-') return std::nullopt;
  return pid;
}
}  // namespace

std::optional<std::string> replaceFileAtomically(const std::filesystem::path& file,
                                                 std::string_view content) {
  ignoreFileSizeSignal();
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code folderError;
  std::filesystem::create_directories(folder, folderError);
  if (folderError) return "cannot create " + folder.string() + ": " + folderError.message();

  // O_EXCL refuses a name that exists, symbolic links included, so a link planted under the
  // name can never redirect the write; a fresh random part is tried on such a clash.
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temporary = file;
    temporary += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + randomSuffix();
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return lastError("cannot create a temporary file beside " + file.string());
  std::optional<std::string> failure;
  if (!writeAll(fd, content))
    failure = lastError("cannot write " + temporary.string());
  else if (::fsync(fd) != 0)
    failure = lastError("cannot sync " + temporary.string());
  if (::close(fd) != 0 && !failure) failure = lastError("cannot close " + temporary.string());
  if (!failure && ::rename(temporary.c_str(), file.c_str()) != 0)
    failure = lastError("cannot rename " + temporary.string() + " to " + file.string());
  if (failure) {
    ::unlink(temporary.c_str());
    return failure;
  }

  // The rename is durable only once the folder entry itself is on disk.
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {};
}

int removeStaleTemporaryFiles(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    auto pid = writerOf(name);
    if (!pid) continue;
    // A process that exists (even one we may not signal) may still be writing it.
    if (::kill(*pid, 0) == 0 || errno == EPERM) continue;
    std::error_code ec;
    if (entry.is_symlink(ec) || entry.is_regular_file(ec))
      if (std::filesystem::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

}  // namespace engine
