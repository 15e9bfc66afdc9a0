/*
 * Reads, writes and renames named texts, either as files under folder_ or, when folder_ is empty,
 * in the memory_ map. Each of these operations tests folder_ first, and both branches give the
 * same kind of answer. Failures come back as values: a Failed read result or an error text.
 */
#include "engine/services/CloudFiles.h"

#include <fstream>
#include <sstream>

#include "engine/storage/AtomicFile.h"

namespace engine::services {

namespace fs = std::filesystem;

CloudFiles::CloudFiles(fs::path folder) : folder_(std::move(folder)) {
  // What a killed write left behind; the account's files themselves are whole.
  if (folder_.empty()) return;
  // The empty path stands for the folder itself.
  for (const auto& sub : {fs::path(), fs::path("saves")}) removeStaleTemporaryFiles(folder_ / sub);
}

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
  // A file that is not there leaves ec clear and r at Missing; ec is set when its existence could
  // not be determined, which must not pass for an absent file.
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
  return replaceFileAtomically(folder_ / name, text);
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

// Escapes byte by byte, so a UTF-8 "é" becomes "%C3%A9" and a space "%20". '%' is itself escaped,
// to "%25", so two different texts never share a name.
std::string CloudFiles::encodeName(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes above 127 still give an index from 0 to 15 after the shift.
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
