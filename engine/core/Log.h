#pragma once
// The engine log: three levels, fixed message texts from the game, and a capture that tests
// and scripted play read back.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

// Every line written since the last clearCaptured(), in order.
const std::vector<LogLine>& captured();
void clearCaptured();
bool contains(std::string_view text);
// Console output on or off (tests and scripted play keep it quiet; capture always runs).
void setConsole(bool on);
}  // namespace log

}  // namespace engine
