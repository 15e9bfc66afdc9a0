#include "engine/services/CloudFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine::services {

namespace fs = std::filesystem;

namespace {
std::string lastError() { return std::strerror(errno); }

std::optional<std::string> writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return std::nullopt;
}

// Two stand-ins on one folder (tests, a second window) must not share a temporary file.
std::string temporarySuffix() {
  static std::atomic<unsigned> counter{0};
  return ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}
}  // namespace

CloudFiles::CloudFiles(fs::path folder) : folder_(std::move(folder)) {}

std::string CloudFiles::describe(const std::string& name) const {
  return folder_.empty() ? "memory:" + name : (folder_ / name).string();
}

CloudFiles::ReadResult CloudFiles::read(const std::string& name) const {
  ReadResult r;
  if (folder_.empty()) {
    auto it = memory_.find(name);
    if (it != memory_.end()) r = {ReadResult::Ok, it->second, {}};
    return r;
  }
  const fs::path path = folder_ / name;
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    if (ec) r = {ReadResult::Failed, {}, ec.message()};
    return r;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return {ReadResult::Failed, {}, "cannot be opened"};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return {ReadResult::Failed, {}, "cannot be read"};
  return {ReadResult::Ok, text.str(), {}};
}

std::optional<std::string> CloudFiles::write(const std::string& name, const std::string& text) {
  if (folder_.empty()) {
    memory_[name] = text;
    return std::nullopt;
  }
  const fs::path target = folder_ / name;
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) return "cannot create " + target.parent_path().string() + ": " + ec.message();
  fs::path temporary = target;
  temporary += temporarySuffix();
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + temporary.string() + ": " + lastError();
  auto failure = writeAll(fd, text);
  if (!failure && ::fsync(fd) != 0) failure = lastError();
  if (::close(fd) != 0 && !failure) failure = lastError();
  if (!failure && ::rename(temporary.c_str(), target.c_str()) != 0) failure = lastError();
  if (failure) {
    ::unlink(temporary.c_str());
    return "cannot write " + target.string() + ": " + *failure;
  }
  // The rename itself must reach the disk for the new file to survive a crash.
  int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return std::nullopt;
}

std::optional<std::string> CloudFiles::rename(const std::string& from, const std::string& to) {
  if (folder_.empty()) {
    auto it = memory_.find(from);
    if (it == memory_.end()) return "memory:" + from + " does not exist";
    memory_[to] = std::move(it->second);
    memory_.erase(from);
    return std::nullopt;
  }
  std::error_code ec;
  fs::rename(folder_ / from, folder_ / to, ec);
  if (ec) return "cannot rename " + (folder_ / from).string() + ": " + ec.message();
  return std::nullopt;
}

std::string CloudFiles::encodeName(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace engine::services
