#pragma once
// The part of a graphics platform shared by the window and the offscreen backend: the renderer
// hooked into a world's Render phase, the UI pass and screenshots.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/GlRenderer.h"

namespace engine {

class World;

class GlFrame {
 public:
  GlFrame() = default;
  ~GlFrame();
  GlFrame(const GlFrame&) = delete;

  // Needs the context current. False with the reason. Installs this frame as the process's
  // screenshot writer.
  bool init(std::string& error);
  void attach(World& world);
  void detach();
  // Whether this renders for that world now (a new world may reuse a gone one's address).
  bool attachedTo(const World& world) const { return world_ == &world && !token_.expired(); }
  // The world pass of this frame, unless it ran already.
  void renderWorld();
  // The UI over this frame's world pass, unless it was drawn already.
  void composeUi();
  // This frame complete (world and UI) as a PNG, whenever in the frame it is asked for.
  bool screenshot(const std::string& pngPath, std::string* error = nullptr);
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  gl::GlRenderer& renderer() { return *renderer_; }

 private:
  std::unique_ptr<gl::GlRenderer> renderer_;
  World* world_ = nullptr;
  int system_ = -1;
  // Lives in the Render system's closure, so it expires with the world that holds it.
  std::weak_ptr<int> token_;
  // Which frame of the attached world the world pass and the UI were drawn for.
  int64_t renderedFrame_ = -1;
  bool composed_ = false;
  std::shared_ptr<GlFrame*> writerToken_;
};

}  // namespace engine
