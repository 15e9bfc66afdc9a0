#pragma once
// Name-to-integer maps as JSON object text, for small documents such as a saved game.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

template <class T>
struct JsonResult {
  std::optional<T> value;
  std::string error;  // why there is no value
  explicit operator bool() const { return value.has_value(); }
};

// One JSON object whose members follow the order of `members`.
inline std::string intMapToJson(const std::vector<std::pair<std::string, int>>& members) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [name, value] : members) object[name] = value;
  return object.dump();
}

// The members of a JSON object. A member whose value is not a whole number in the 32-bit
// range (text, 2.5, 1e10, null) is kept as nothing, so a reader can stop at exactly the member
// it cannot convert; 7.0 counts as 7. Text that is not one JSON object gives an error.
inline JsonResult<std::map<std::string, std::optional<int>>> intMapFromJson(std::string_view text) {
  JsonResult<std::map<std::string, std::optional<int>>> result;
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    result.error = "not valid JSON";
    return result;
  }
  if (!root.is_object()) {
    result.error = "not a JSON object";
    return result;
  }
  std::map<std::string, std::optional<int>> members;
  for (auto& [name, value] : root.items()) {
    std::optional<int> number;
    if (value.is_number()) {
      double whole = value.is_number_float() ? value.get<double>() : 0;
      bool fits = value.is_number_unsigned()
                      ? value.get<std::uint64_t>() <=
                            static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                  : value.is_number_integer()
                      ? value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                            value.get<std::int64_t>() <= std::numeric_limits<int>::max()
                      : std::trunc(whole) == whole && whole >= std::numeric_limits<int>::min() &&
                            whole <= std::numeric_limits<int>::max();
      if (fits)
        number = value.is_number_float() ? static_cast<int>(whole)
                                         : static_cast<int>(value.get<std::int64_t>());
    }
    members.emplace(name, number);
  }
  result.value = std::move(members);
  return result;
}

}  // namespace engine
