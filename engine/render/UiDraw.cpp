/*
 * Holds the one process-wide set of draw lists, handed out by reference.
 */
#include "engine/render/UiDraw.h"

namespace engine {

std::vector<UiDrawList>& uiDrawLists() {
  static std::vector<UiDrawList> lists;
  return lists;
}

}  // namespace engine
