#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene. Its objects live in the World; a scene knows only its identity and state.
class Scene {
 public:
  std::string name;
  std::string path;     // file under assets/, empty for scenes made in code
  int buildIndex = -1;  // position in the build list, -1 when not in it
  // True from the moment its objects are created until its unload begins. Death bookkeeping
  // that asks "is the active scene loaded" sees false while the scene is torn down.
  bool isLoaded = false;
  bool keptAcrossLoads = false;  // the holder of objects kept across scene loads
  std::vector<GameObject*> rootObjects() const;
};

}  // namespace engine
