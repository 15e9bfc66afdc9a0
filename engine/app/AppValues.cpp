#include "engine/app/AppValues.h"

#include <limits>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/scene/StaticFields.h"

namespace engine {

namespace {
// Larger than any screen there is; a size past it is a mistake, not a wish.
constexpr int64_t kLargestScreenSide = 16384;

bool setSide(const Json& v, bool width) {
  if (!v.is_number_integer() || v.get<int64_t>() <= 0 || v.get<int64_t>() > kLargestScreenSide)
    return false;
  const int side = static_cast<int>(v.get<int64_t>());
  Screen::platformSetSize(width ? side : Screen::width(), width ? Screen::height() : side,
                          Screen::fullScreen());
  return true;
}
}  // namespace

void registerScreenAndApplicationValues() {
  // Setting a size is the platform's answer to a resize, so the UI lays out for it at once.
  StaticFields::addValue(
      "Screen.width", [] { return Json(Screen::width()); },
      [](const Json& v) { return setSide(v, true); });
  StaticFields::addValue(
      "Screen.height", [] { return Json(Screen::height()); },
      [](const Json& v) { return setSide(v, false); });
  StaticFields::addValue(
      "Application.targetFrameRate", [] { return Json(Application::targetFrameRate()); },
      [](const Json& v) {
        if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int>::min() ||
            v.get<int64_t>() > std::numeric_limits<int>::max())
          return false;
        Application::setTargetFrameRate(static_cast<int>(v.get<int64_t>()));
        return true;
      });
}

}  // namespace engine
