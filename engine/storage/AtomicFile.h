#pragma once
// Replacing a file so that a crash at any moment leaves either the old content or the new.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes `content` to a new temporary file beside `file`, syncs it, renames it over `file` and
// syncs the folder. Creates missing parent folders. The temporary file is created exclusively
// under a name no one can guess ("<file>.tmp-<pid>-<random>"), so nothing planted there is
// followed or overwritten. Returns the reason on failure (a full disk, a file-size limit), in
// which case `file` is untouched and the temporary file is gone.
std::optional<std::string> replaceFileAtomically(const std::filesystem::path& file,
                                                 std::string_view content);

// Removes the temporary files that saves of processes no longer running left in folder (a
// kill between create and rename). Those of a running process are its save in progress and
// stay. Returns how many were removed.
int removeStaleTemporaryFiles(const std::filesystem::path& folder);

}  // namespace engine
