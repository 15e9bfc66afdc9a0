#pragma once
// Draws the RenderScene with OpenGL 3.3 core into an offscreen frame (the window shows a copy
// of it), so screenshots read the same pixels in a window and headless.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/UiGeometry.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlText.h"

namespace engine {
class Camera;
class Light;
class Renderer;
}  // namespace engine

namespace engine::gl {

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;

  // Needs a current OpenGL 3.3 core context. False with the reason.
  bool init(std::string& error);
  // Every enabled camera, in depth order, into a frame of this size.
  void renderWorld(int width, int height);
  // The frame's UI draw lists over the world.
  void renderUi(int width, int height);
  // Copies the frame to the default framebuffer (the window), scaled to its size.
  void blitToDefault(int width, int height);
  // The frame's pixels, RGBA rows bottom-up.
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);

  struct Stats {
    int drawCalls = 0;
    int instances = 0;
    int shadowCasters = 0;
  };
  const Stats& stats() const { return stats_; }
  std::string description() const;

  struct Instance {
    glm::mat4 model;
    glm::vec4 normal0, normal1, normal2;
    glm::vec4 color, emission, texST, params;
  };
  struct DynVertex {
    glm::vec3 position;
    glm::vec2 uv;
    uint8_t color[4];
  };

 private:
  struct MeshGpu {
    std::weak_ptr<const Mesh> ref;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  struct TexGpu {
    std::weak_ptr<Texture> ref;
    uint64_t version = 0;
    GLuint tex = 0;
  };
  struct OpaqueItem {
    uint32_t program;  // mesh shader features
    GLuint texture;
    MeshGpu* mesh;
    uint32_t instance;
  };
  struct TransparentItem {
    float distance;
    Renderer* renderer;
    uint32_t instance;  // for meshes
    MeshGpu* mesh;
    GLuint texture;
    int first, count;  // dynamic vertices
    bool alphaTexture;
  };

  MeshGpu* meshFor(const std::shared_ptr<const Mesh>& mesh);
  GLuint textureFor(const std::shared_ptr<Texture>& texture);
  void ensureTargets(int width, int height);
  void collectLights();
  void renderShadowMap(const Camera& cam);
  void renderCamera(const Camera& cam);
  void drawSky(const Camera& cam);
  void setInstanceOffset(uint32_t first);
  Instance makeInstance(const Renderer& r, const glm::mat4& model, const Material& m) const;
  void buildDynamic(const Camera& cam, TransparentItem& item);
  void sweepCaches();
  void setBlend(ShaderKind kind);

  // Programs.
  GLuint meshProgram(uint32_t features);
  std::unordered_map<uint32_t, GLuint> meshPrograms_;
  uint32_t frameFeatures_ = 0;  // sun, shadows, cookie, lights, fog for this camera
  GLuint shadow_ = 0, dynamic_ = 0, ui_ = 0, sky_ = 0;
  GLint shadowMatrixLoc_ = -1, dynTint_ = -1, dynMode_ = -1, dynAlpha_ = -1, dynTexST_ = -1,
        uiScreen_ = -1, uiAlpha_ = -1, skyInv_ = -1, skyTop_ = -1, skyHorizon_ = -1,
        skyGround_ = -1;
  // Targets.
  GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  int width_ = 0, height_ = 0;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 2048;
  // Buffers.
  GLuint frameUbo_ = 0, dynVao_ = 0, uiVao_ = 0, emptyVao_ = 0;
  GLuint white_ = 0, softDisc_ = 0, samplerRepeat_ = 0, samplerClamp_ = 0;
  // Streamed vertex data goes into buffers that are kept and reused, two frames' worth, so a
  // software driver neither reallocates them every frame nor waits for a buffer still in use.
  struct StreamBuffer {
    GLuint id = 0;
    size_t capacity = 0;
  };
  std::vector<StreamBuffer> streams_[2];
  int streamSet_ = 0;
  size_t streamNext_ = 0;
  template <class T>
  GLuint stream(const std::vector<T>& data);
  GLuint instanceVbo_ = 0;  // this pass's instances

  std::unordered_map<const Mesh*, MeshGpu> meshes_;
  std::unordered_map<const Texture*, TexGpu> textures_;
  int framesSinceSweep_ = 0;
  TextAtlas text_;

  // Per-frame scratch, reused.
  std::vector<const Camera*> cameras_;
  std::vector<Instance> staged_, instances_;
  std::vector<OpaqueItem> opaque_;
  std::vector<TransparentItem> transparent_;
  std::vector<DynVertex> dyn_;
  std::vector<GlyphQuad> glyphs_;
  struct UiBatch {
    GLuint texture;
    bool alpha;
    int first, count;
  };
  std::vector<UiBatch> uiBatches_;
  std::vector<const UiDrawList*> uiOrder_;
  std::vector<UiVertex> quadVerts_;
  struct FrameData;
  std::unique_ptr<FrameData> frame_;
  const Light* sun_ = nullptr;
  bool shadowsReady_ = false;
  glm::mat4 shadowMatrix_{1};
  float shadowBias01_ = 0;
  float shadowTexel_ = 0;
  Stats stats_;
  std::string glRenderer_, glVersion_, meshError_;
};

}  // namespace engine::gl
