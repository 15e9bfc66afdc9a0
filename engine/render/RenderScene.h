#pragma once
// What the renderer draws this frame: the active and enabled cameras, renderers and lights.
// Components join when they become active and enabled and leave when they stop being so, so
// the renderer never walks the object tree.
#include <vector>

namespace engine {

class Camera;
class Renderer;
class Light;

class RenderScene {
 public:
  // In the order they became active.
  static const std::vector<Camera*>& cameras();
  static const std::vector<Light*>& lights();
  // Unordered.
  static const std::vector<Renderer*>& renderers();

  static void add(Camera& c);
  static void remove(Camera& c);
  static void add(Light& l);
  static void remove(Light& l);
  static void add(Renderer& r);
  static void remove(Renderer& r);
};

}  // namespace engine
