/*
 * Converts numbers to and from text with the charconv functions, which ignore the locale, so a
 * decimal comma never appears.
 */
#include "engine/storage/NumberText.h"

#include <charconv>
#include <system_error>

namespace engine {

std::string intText(int value) { return std::to_string(value); }

std::string floatText(float value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::optional<int> parseInt(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12a" stops before the end and "2147483648" is out of range; both give nothing, not a partial
  // or clamped number.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  return value;
}

std::optional<float> parseFloat(std::string_view text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  return value;
}

}  // namespace engine
