/*
 * Keeps the process-wide lists of cameras, lights and renderers as plain pointers that own
 * nothing, so an object must be removed before it dies. Cameras and lights keep their order and
 * are searched linearly. Renderers store their own index, which makes adding and removing constant
 * time.
 */
#include "engine/render/RenderScene.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {
namespace {
std::vector<Camera*> cameraList;
std::vector<Light*> lightList;
std::vector<Renderer*> rendererList;

template <class T>
void addOnce(std::vector<T*>& v, T* p) {
  if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
}  // namespace

const std::vector<Camera*>& RenderScene::cameras() { return cameraList; }
const std::vector<Light*>& RenderScene::lights() { return lightList; }
const std::vector<Renderer*>& RenderScene::renderers() { return rendererList; }

void RenderScene::add(Camera& c) { addOnce(cameraList, &c); }
void RenderScene::remove(Camera& c) { std::erase(cameraList, &c); }
void RenderScene::add(Light& l) { addOnce(lightList, &l); }
void RenderScene::remove(Light& l) { std::erase(lightList, &l); }

// Renderers are many and unordered: index kept on the renderer, removal by swapping the last in.
void RenderScene::add(Renderer& r) {
  if (r.sceneIndex_ >= 0) return;
  r.sceneIndex_ = static_cast<int>(rendererList.size());
  rendererList.push_back(&r);
}
void RenderScene::remove(Renderer& r) {
  int i = r.sceneIndex_;
  // Removing a renderer that is not listed does nothing; its destructor relies on this.
  if (i < 0 || static_cast<size_t>(i) >= rendererList.size() || rendererList[i] != &r) return;
  Renderer* last = rendererList.back();
  rendererList[i] = last;
  last->sceneIndex_ = i;
  rendererList.pop_back();
  // Must come last: when r is itself the last entry, the line above the pop has just given it
  // index i again.
  r.sceneIndex_ = -1;
}

}  // namespace engine
