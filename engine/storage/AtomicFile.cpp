#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {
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
}  // namespace

std::optional<std::string> replaceFileAtomically(const std::filesystem::path& file,
                                                 std::string_view content) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code folderError;
  std::filesystem::create_directories(folder, folderError);
  if (folderError) return "cannot create " + folder.string() + ": " + folderError.message();

  // One temporary name per process, so two processes saving at once never share a half file.
  std::filesystem::path temporary = file;
  temporary += ".tmp-" + std::to_string(::getpid());

  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return lastError("cannot create " + temporary.string());
  bool ok = writeAll(fd, content);
  std::optional<std::string> failure;
  if (!ok)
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

}  // namespace engine
