/*
 * Scans the text once, counting open brackets outside strings, and stops at the first one that
 * goes past maxDepth.
 */
#include "engine/core/JsonText.h"

namespace engine {

std::optional<std::string> jsonNestingProblem(std::string_view text, int maxDepth) {
  int depth = 0;
  int line = 1;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (c == '\n') ++line;
    if (inString) {
      // An escaped character never ends the string, so in "a\"[" the bracket is still string
      // content and does not count.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth)
        return "it nests deeper than " + std::to_string(maxDepth) + " levels (line " +
               std::to_string(line) + ")";
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

}  // namespace engine
