#pragma once
// Replacing a file so that a crash at any moment leaves either the old content or the new.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes `content` to a temporary file beside `file`, syncs it, renames it over `file` and
// syncs the folder. Creates missing parent folders. Returns the reason on failure, in which
// case `file` is untouched.
std::optional<std::string> replaceFileAtomically(const std::filesystem::path& file,
                                                 std::string_view content);

}  // namespace engine
