/*
 * Appends each written line to a shared list and, while console output is on, also sends it to a
 * spdlog logger on stderr. info, warning and error all go through write, which holds the mutex
 * only while appending, not while printing.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace engine::log {
namespace {
std::mutex mutex;
std::vector<LogLine> lines;
bool console = true;

spdlog::logger& logger() {
  // Built on the first console write and then reused, since spdlog refuses to register the same
  // name twice.
  static auto instance = [] {
    auto l = spdlog::stderr_color_mt("rotorlance");
    l->set_pattern("[%l] %v");
    return l;
  }();
  return *instance;
}
}  // namespace

void write(LogLevel level, std::string_view text) {
  {
    std::lock_guard lock(mutex);
    lines.push_back({level, std::string(text)});
  }
  if (!console) return;
  switch (level) {
    case LogLevel::Info: logger().info("{}", text); break;
    case LogLevel::Warning: logger().warn("{}", text); break;
    case LogLevel::Error: logger().error("{}", text); break;
  }
}

void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }

const std::vector<LogLine>& captured() { return lines; }
void clearCaptured() {
  std::lock_guard lock(mutex);
  lines.clear();
}
bool contains(std::string_view text) {
  std::lock_guard lock(mutex);
  // Compares whole lines: "fire" does not match a line that reads "fire lost".
  return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; });
}
void setConsole(bool on) { console = on; }

}  // namespace engine::log
