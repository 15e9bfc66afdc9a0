#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
// Writes RGBA pixels (rows bottom-up, as read back from GL) as an opaque PNG. False with the
// reason on failure.
bool writePng(const std::string& path, const std::vector<uint8_t>& rgbaBottomUp, int width, int height,
              std::string& error);
}  // namespace engine
