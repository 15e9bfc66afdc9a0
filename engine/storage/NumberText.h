#pragma once
// Numbers as stored text: integers in plain decimal, floats as the shortest text that reads
// back to the same float. Parsing takes the whole text or nothing (no spaces, no '+').
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string intText(int value);
std::string floatText(float value);
std::optional<int> parseInt(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

}  // namespace engine
