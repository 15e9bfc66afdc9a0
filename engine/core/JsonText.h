#pragma once
// Limits on JSON read from files (scenes, prefabs, data assets, settings, scripts), checked on
// the text before it is parsed.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Everything that walks a document (copies, dumps, the scene builder) goes one call deeper
// per level, so deeper text is refused rather than allowed to exhaust the stack. The game's
// own files nest fewer than 20 levels.
constexpr int kMaxJsonDepth = 64;

// What is wrong with the nesting of text ("it nests deeper than 64 levels (line 3)"), or
// none. Brackets inside strings do not count; the rest of the syntax is the parser's to judge.
std::optional<std::string> jsonNestingProblem(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace engine
