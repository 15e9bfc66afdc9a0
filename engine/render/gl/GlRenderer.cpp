/*
 * Draws the scene and then the user interface into an offscreen framebuffer, which can be copied
 * to the window or read back. renderWorld starts a frame: it gathers lights, renders one shadow
 * map and runs renderCamera for the cameras in depth order; renderUi then draws over the same
 * image. The passes collect items in member lists that they clear and reuse, sort them, upload
 * them through stream and draw. Meshes and textures are uploaded on first use into caches that
 * watch the source object and its version. A context must be current throughout, and init must
 * have succeeded first.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/UiGeometry.h"
#include "engine/render/gl/GlShaders.h"

namespace engine::gl {

// Copied byte for byte into the uniform buffer, so order and sizes must agree with the block the
// shaders read. Using only mat4 and vec4 keeps members on 16-byte boundaries, as std140 wants,
// with no hidden padding. A new value should therefore be a vec4 or take a free component of one.
struct GlRenderer::FrameData {
  glm::mat4 viewProj{1}, shadowMatrix{1}, lightView{1};
  glm::vec4 cameraPos{0}, cameraForward{0}, fogColor{0}, fogParams{0}, ambient{0}, sunDir{0},
      sunColor{0}, shadowParams{0}, cookieParams{0}, lightCount{0};
  glm::vec4 lightPos[kMaxLights], lightColor[kMaxLights], lightDir[kMaxLights];
};

namespace {
// Points a vertex array at one stream buffer. glVertexAttribPointer captures the buffer bound at
// that moment, so this has to run again whenever stream hands out another buffer. World geometry
// passes 3 for positionSize and UI passes 2; the stride is the same, so UI simply skips z. Colour
// bytes are normalised, 255 arriving as 1.0. The vertex array stays bound on return.
void dynamicAttributes(GLuint vao, GLuint buffer, int positionSize) {
  using V = GlRenderer::DynVertex;
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, sizeof(V),
                        reinterpret_cast<const void*>(offsetof(V, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V),
                        reinterpret_cast<const void*>(offsetof(V, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V),
                        reinterpret_cast<const void*>(offsetof(V, color)));
}

constexpr float kShadowDepthBehind = 300;  // casters between the light and the view
// Counted in renderWorld calls, not in seconds.
constexpr int kSweepEvery = 300;

// Clamps first, then rounds to nearest by adding a half: 0.5 gives 127.5 + 0.5 = 128, and values
// above 1 stay at 255 instead of wrapping round.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
void packColor(const Color& c, uint8_t out[4]) {
  out[0] = toByte(c.r);
  out[1] = toByte(c.g);
  out[2] = toByte(c.b);
  out[3] = toByte(c.a);
}

// Six planes taken from the rows of a view-projection matrix, facing inward. With the identity
// matrix planes[0] is (1, 0, 0, 1), meaning x >= -1. It serves both a camera's view and the
// light's box in renderShadowMap.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    glm::vec4 rows[4];
    // glm stores columns, so row i is gathered from component i of each column.
    for (int i = 0; i < 4; ++i) rows[i] = {m[0][i], m[1][i], m[2][i], m[3][i]};
    planes[0] = rows[3] + rows[0];
    planes[1] = rows[3] - rows[0];
    planes[2] = rows[3] + rows[1];
    planes[3] = rows[3] - rows[1];
    planes[4] = rows[3] + rows[2];
    planes[5] = rows[3] - rows[2];
    // Scaling by the normal's length turns the plane equation into a true distance, which sees
    // needs to compare it with a radius.
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
  }
  // Rejects a sphere only when it lies wholly behind one plane. Against x >= -1, a centre at x =
  // -1.5 is at distance -0.5: radius 0.4 is rejected, radius 0.6 is kept. Spheres just outside a
  // corner may pass, which costs a draw but loses nothing visible.
  bool sees(const glm::vec3& c, float r) const {
    for (const auto& p : planes)
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

// OpenGL 3.3 has no draw call with a base instance, so a batch that starts further into the buffer
// is reached by moving the attribute pointers. Eleven vec4s go to locations 3 to 13, after the
// mesh's own 0 to 2, and a divisor of 1 advances them once per instance. The pointers are stored
// in the bound vertex array, so bind the mesh's array before calling.
void instanceAttributes(GLuint instanceVbo, size_t offset) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  const GLsizei stride = sizeof(GlRenderer::Instance);
  for (int i = 0; i < 11; ++i) {
    GLuint loc = 3 + i;
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + i * sizeof(glm::vec4)));
    glVertexAttribDivisor(loc, 1);
  }
}

// A bound sampler object overrides the filter and wrap settings of the texture on its unit, so one
// texture can repeat on a mesh and clamp in the UI.
GLuint makeSampler(GLint minFilter, GLint wrap) {
  GLuint s = 0;
  glGenSamplers(1, &s);
  glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, minFilter);
  glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
  glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
  return s;
}

}  // namespace

GlRenderer::GlRenderer() : frame_(std::make_unique<FrameData>()) {}

// Compiles a shader variant the first time its feature bits are asked for. A failure is cached as
// 0 too, so it is logged once instead of being compiled again every frame. Sampler uniforms belong
// to the program in use, hence glUseProgram; a first call thus changes the current program. The
// units set here, 0 for the main texture, 1 for shadows and 2 for the cookie, are the ones
// renderCamera and collectLights bind.
GLuint GlRenderer::meshProgram(uint32_t features) {
  if (auto it = meshPrograms_.find(features); it != meshPrograms_.end()) return it->second;
  GLuint p = buildProgram(kMeshVertex, kMeshFragment, meshDefines(features), meshError_);
  if (p) {
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "uMainTex"), 0);
    glUniform1i(glGetUniformLocation(p, "uShadowMap"), 1);
    glUniform1i(glGetUniformLocation(p, "uCookie"), 2);
  } else {
    log::error("Mesh shader variant " + std::to_string(features) + " failed: " + meshError_);
  }
  meshPrograms_[features] = p;
  return p;
}

// Uploads data into the next free buffer of the current set and returns its id, leaving it bound
// to GL_ARRAY_BUFFER. Each call within a frame takes another buffer, so the shadow pass, the
// cameras and the UI never overwrite data that an earlier draw still needs. Buffers are reused
// when renderWorld comes back to their set.
template <class T>
GLuint GlRenderer::stream(const std::vector<T>& data) {
  auto& set = streams_[streamSet_];
  if (streamNext_ == set.size()) {
    set.emplace_back();
    glGenBuffers(1, &set.back().id);
  }
  StreamBuffer& b = set[streamNext_++];
  glBindBuffer(GL_ARRAY_BUFFER, b.id);
  size_t bytes = data.size() * sizeof(T);
  if (bytes > b.capacity) {
    // Growth at least doubles, so slowly rising sizes do not reallocate every time: a capacity of
    // 1000 asked for 1200 becomes 2000, and asked for 5000 becomes 5000.
    b.capacity = std::max(bytes, b.capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
  return b.id;
}

// Needs the context that owns the objects to be current. OpenGL ignores the name 0 in these delete
// calls, so variants cached as failed and objects that init never reached need no special case.
GlRenderer::~GlRenderer() {
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.tex);
  for (auto& [features, program] : meshPrograms_) glDeleteProgram(program);
  GLuint programs[] = {shadow_, dynamic_, ui_, sky_};
  for (GLuint p : programs)
    if (p) glDeleteProgram(p);
  glDeleteBuffers(1, &frameUbo_);
  for (auto& set : streams_)
    for (auto& b : set) glDeleteBuffers(1, &b.id);
  GLuint vaos[] = {dynVao_, uiVao_, emptyVao_};
  glDeleteVertexArrays(3, vaos);
  GLuint textures[] = {white_, softDisc_, shadowTex_};
  glDeleteTextures(3, textures);
  GLuint samplers[] = {samplerRepeat_, samplerClamp_};
  glDeleteSamplers(2, samplers);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  GLuint rbs[] = {colorRb_, depthRb_};
  glDeleteRenderbuffers(2, rbs);
}

std::string GlRenderer::description() const { return glRenderer_ + ", OpenGL " + glVersion_; }

// Builds everything that does not depend on the scene or the target size. It stops at the first
// failure with the reason in error; whatever was created by then is left to the destructor.
bool GlRenderer::init(std::string& error) {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!version) {
    error = "no current OpenGL context";
    return false;
  }
  glVersion_ = version;
  glRenderer_ = renderer ? renderer : "unknown";
  struct Build {
    GLuint* out;
    const char *vs, *fs;
    const char* defines;
  } builds[] = {{&shadow_, kShadowVertex, kShadowFragment, ""},
                {&dynamic_, kDynamicVertex, kDynamicFragment, ""},
                {&ui_, kUiVertex, kUiFragment, ""},
                {&sky_, kSkyVertex, kSkyFragment, ""}};
  for (auto& b : builds) {
    *b.out = buildProgram(b.vs, b.fs, b.defines, error);
    if (!*b.out) return false;
  }
  // The lit and the plain unlit variant are built up front, so a broken mesh shader fails here and
  // not at the first draw. Other variants are built when a camera first needs them.
  if (!meshProgram(FeatureLit) || !meshProgram(0)) {
    error = meshError_;
    return false;
  }
  shadowMatrixLoc_ = glGetUniformLocation(shadow_, "uLightViewProj");
  // glUniform calls act on the program in use, so it must be selected before its sampler is
  // assigned; the locations are only looked up, which needs no selection.
  glUseProgram(dynamic_);
  glUniform1i(glGetUniformLocation(dynamic_, "uTex"), 0);
  dynTint_ = glGetUniformLocation(dynamic_, "uTint");
  dynMode_ = glGetUniformLocation(dynamic_, "uMode");
  dynAlpha_ = glGetUniformLocation(dynamic_, "uAlphaTex");
  dynTexST_ = glGetUniformLocation(dynamic_, "uTexST");
  glUseProgram(ui_);
  glUniform1i(glGetUniformLocation(ui_, "uTex"), 0);
  uiScreen_ = glGetUniformLocation(ui_, "uScreen");
  uiAlpha_ = glGetUniformLocation(ui_, "uAlphaTex");
  skyInv_ = glGetUniformLocation(sky_, "uInvViewProj");
  skyTop_ = glGetUniformLocation(sky_, "uTop");
  skyHorizon_ = glGetUniformLocation(sky_, "uHorizon");
  skyGround_ = glGetUniformLocation(sky_, "uGround");
  glUseProgram(0);

  glGenBuffers(1, &frameUbo_);
  glBindBuffer(GL_UNIFORM_BUFFER, frameUbo_);
  // Reserves the space only; renderCamera fills it anew for every camera. The binding to point 0
  // then stays in place for all programs.
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameData), nullptr, GL_DYNAMIC_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameUbo_);

  // Dynamic and UI vertices share a layout (UI z stays 0); their buffers attach per draw.
  glGenVertexArrays(1, &dynVao_);
  glGenVertexArrays(1, &uiVao_);
  glGenVertexArrays(1, &emptyVao_);
  glBindVertexArray(0);

  const uint8_t whitePixel[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
  glGenerateMipmap(GL_TEXTURE_2D);
  // Particles without a texture of their own draw as soft round dots.
  {
    const int n = 64;
    std::vector<uint8_t> disc(static_cast<size_t>(n) * n * 4, 255);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        // Opacity falls smoothly from the centre to the rim. Halfway out a is 0.5, and 0.25 * (3 -
        // 1) gives 0.5 again, stored as 128; in the corners the distance exceeds 1 and the clamp
        // makes them fully transparent. The colour stays white, so the particle's own colour shows
        // unchanged.
        float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        disc[(static_cast<size_t>(y) * n + x) * 4 + 3] = toByte(a * a * (3 - 2 * a));
      }
    glGenTextures(1, &softDisc_);
    glBindTexture(GL_TEXTURE_2D, softDisc_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, disc.data());
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  // This filter reads mip levels, and a texture lacking them would count as incomplete, which is
  // why textureFor builds them on each upload. The clamping sampler reads the base level only.
  samplerRepeat_ = makeSampler(GL_LINEAR_MIPMAP_NEAREST, GL_REPEAT);
  samplerClamp_ = makeSampler(GL_LINEAR, GL_CLAMP_TO_EDGE);

  glGenTextures(1, &shadowTex_);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Filtered comparisons: four taps, edges a texel soft instead of stair-stepped.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a lookup return the result of a depth comparison instead of the depth. The setting lives
  // in the texture, so no sampler object may be bound over it; renderCamera clears the one on unit
  // 1 for that reason.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  // The framebuffer has depth only, so drawing to and reading from colour are both switched off.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "shadow framebuffer incomplete";
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glFrontFace(GL_CW);  // left-handed world: outward faces wind clockwise on screen
  // The comma expression sets the message and then yields false, so a pending OpenGL error turns
  // into a failed init with a text.
  return glGetError() == GL_NO_ERROR || (error = "OpenGL error during setup", false);
}

// Creates the colour and depth targets once and gives them new storage only when the size changes.
// Sizes are raised to at least 1, so a 0 by 0 window gets a 1 by 1 target. The framebuffer is left
// bound only when something changed, so callers bind it themselves. New storage has undefined
// contents until it is cleared.
void GlRenderer::ensureTargets(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (fbo_ && width == width_ && height == height_) return;
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colorRb_);
    glGenRenderbuffers(1, &depthRb_);
  }
  width_ = width;
  height_ = height;
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
}

// Returns the uploaded form of a mesh, or null when there is nothing to draw, which callers take
// as a reason to skip the renderer. Draw lists keep the returned pointer while further meshes are
// added, so meshes_ must be a container that does not move its entries on insertion.
GlRenderer::MeshGpu* GlRenderer::meshFor(const std::shared_ptr<const Mesh>& mesh) {
  if (!mesh || mesh->indices.empty()) return nullptr;
  MeshGpu& g = meshes_[mesh.get()];
  // The cache is keyed by address, and a new mesh can land where a dead one was. Comparing the
  // weak reference catches that even if both have the same version; the OpenGL objects are then
  // kept and refilled.
  bool fresh = g.ref.expired() || g.ref.lock() != mesh;
  if (!fresh && g.version == mesh->version()) return &g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  g.ref = mesh;
  g.version = mesh->version();
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  // The index buffer binding is part of the vertex array, so it must be made while g.vao is bound.
  // Unbinding the array at the end keeps later index bindings from changing this mesh.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  g.indexCount = static_cast<GLsizei>(mesh->indices.size());
  // Instance attributes are pointed at this frame's instance buffer before each draw.
  glBindVertexArray(0);
  return &g;
}

// A missing texture, a size of zero or less, or a pixel buffer shorter than width * height * 4
// yields the white pixel, which leaves a multiplied colour as it is. Callers compare the result
// with white_ to learn that there is no texture. An upload binds to whichever unit is active, so
// the active unit matters to callers.
GLuint GlRenderer::textureFor(const std::shared_ptr<Texture>& t) {
  if (!t || t->width <= 0 || t->height <= 0 ||
      t->rgba.size() < static_cast<size_t>(t->width) * t->height * 4)
    return white_;
  TexGpu& g = textures_[t.get()];
  bool fresh = g.ref.expired() || g.ref.lock() != t;
  if (!fresh && g.version == t->version) return g.tex;
  if (!g.tex) glGenTextures(1, &g.tex);
  g.ref = t;
  g.version = t->version;
  glBindTexture(GL_TEXTURE_2D, g.tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               t->rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  t->backendHandle = g.tex;
  return g.tex;
}

// Frees cached objects whose source has been destroyed; the weak references never keep a source
// alive. renderWorld runs it before any draw list is built, because those lists hold pointers into
// meshes_.
void GlRenderer::sweepCaches() {
  if (++framesSinceSweep_ < kSweepEvery) return;
  framesSinceSweep_ = 0;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.ref.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.ref.expired()) {
      glDeleteTextures(1, &it->second.tex);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Splits the lights into one sun and an array. The first directional light with positive intensity
// becomes sun_; further directional ones join the array as kind 2, after points (0) and spots (1).
// It fills frame_ and sun_, which renderShadowMap and renderCamera read, so it has to run before
// them.
void GlRenderer::collectLights() {
  FrameData& f = *frame_;
  sun_ = nullptr;
  int count = 0;
  for (const Light* l : RenderScene::lights()) {
    if (l->intensity <= 0) continue;
    if (l->lightType == LightType::Directional && !sun_) {
      sun_ = l;
      continue;
    }
    // Skips rather than stops when the array is full, since the sun may still come later in the
    // list.
    if (count >= kMaxLights) continue;
    glm::vec3 c = glm::vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
    float kind = l->lightType == LightType::Point  ? 0.0f
                 : l->lightType == LightType::Spot ? 1.0f
                                                   : 2.0f;
    f.lightPos[count] = glm::vec4(l->transform().position(), std::max(l->range, 1e-3f));
    f.lightColor[count] = glm::vec4(c, kind);
    // The cone is stored as the cosine of its half angle, ready to compare with a dot product: a
    // spotAngle of 60 degrees gives cos(30) = 0.866.
    f.lightDir[count] =
        glm::vec4(l->transform().forward(), std::cos(l->spotAngle * 0.5f * math::kDeg2Rad));
    ++count;
  }
  f.lightCount = glm::vec4(static_cast<float>(count), 0, 0, 0);
  if (sun_) {
    glm::vec3 c = glm::vec3(sun_->color.r, sun_->color.g, sun_->color.b) * sun_->intensity;
    // The 1 in w marks that a sun exists; renderCamera tests it when choosing shader features.
    f.sunDir = glm::vec4(sun_->transform().forward(), 1);
    f.sunColor = glm::vec4(c, std::clamp(sun_->shadowStrength, 0.0f, 1.0f));
    // The conjugate of a unit quaternion is its inverse, so this turns world directions into the
    // light's axes. It has no translation; the shadow projection supplies the position.
    f.lightView = glm::mat4_cast(glm::conjugate(sun_->transform().rotation()));
    const auto& cookie = sun_->cookieTexture();
    if (cookie) {
      // The size is passed as its inverse, so a cookie 10 units wide gives a scale of 0.1. The
      // floor keeps a size of zero from dividing by zero.
      f.cookieParams = glm::vec4(1, 1.0f / std::max(sun_->cookieSize, 1e-3f), sun_->cookieOffset.x,
                                 sun_->cookieOffset.y);
      // textureFor may upload, and it binds to the active unit, so unit 2 is selected first and
      // unit 0 restored afterwards for the code that expects it.
      glActiveTexture(GL_TEXTURE2);
      glBindTexture(GL_TEXTURE_2D, textureFor(cookie));
      glBindSampler(2, samplerRepeat_);
      glActiveTexture(GL_TEXTURE0);
    } else {
      f.cookieParams = glm::vec4(0);
    }
  } else {
    f.sunDir = glm::vec4(0);
    f.sunColor = glm::vec4(0);
    f.cookieParams = glm::vec4(0);
  }
}

GlRenderer::Instance GlRenderer::makeInstance(const Renderer& r, const glm::mat4& model,
                                              const Material& m) const {
  Instance in;
  in.model = model;
  // Normals need the inverse transpose to stay perpendicular under uneven scale: stretching x by 2
  // multiplies a normal's x by 0.5. The columns are widened to vec4 to fit the instance
  // attributes.
  glm::mat3 n = glm::inverseTranspose(glm::mat3(model));
  in.normal0 = glm::vec4(n[0], 0);
  in.normal1 = glm::vec4(n[1], 0);
  in.normal2 = glm::vec4(n[2], 0);
  Color c = m.color();
  if (m.isTransparent()) c = c * m.tint();
  in.color = c.vec();
  in.emission = m.emission().vec();
  in.texST = glm::vec4(m.mainTextureScale, m.mainTextureOffset);
  in.params = glm::vec4(r.receiveShadows ? 1.0f : 0.0f, 0, 0, 0);
  return in;
}

// first is an index into instances_ as uploaded last. The mesh's vertex array must already be
// bound, since the pointers are recorded there.
void GlRenderer::setInstanceOffset(uint32_t first) {
  instanceAttributes(instanceVbo_, static_cast<size_t>(first) * sizeof(Instance));
}

// Renders the depth of opaque casters as the sun sees them, fitted to one camera's view and shared
// by all cameras. The covered depth ends at the shadow distance or the far plane, whichever is
// nearer, but reaches at least 1 unit past the near plane so the volume is never flat. Clearing
// shadowsReady_ first means that an early return leaves the frame without shadows. With no casters
// the map is still cleared and used.
void GlRenderer::renderShadowMap(const Camera& cam) {
  shadowsReady_ = false;
  if (!sun_ || sun_->shadows == LightShadows::None) return;
  // A sphere around the near part of the view, so the map's size (and texel grid) holds still
  // while the camera turns.
  float n = cam.nearClipPlane,
        fz = std::max(n + 1, std::min(cam.farClipPlane, RenderSettings::shadowDistance));
  glm::vec3 corners[8];
  int k = 0;
  for (float z : {n, fz})
    for (float y : {0.0f, 1.0f})
      for (float x : {0.0f, 1.0f}) corners[k++] = cam.viewportToWorldPoint({x, y, z});
  glm::vec3 centre(0);
  for (auto& c : corners) centre += c / 8.0f;
  float radius = 0;
  for (auto& c : corners) radius = std::max(radius, glm::distance(c, centre));
  // Rounding up to a whole unit absorbs the tiny differences in the computed corners that would
  // otherwise change the texel size from frame to frame.
  radius = std::ceil(radius);
  glm::mat4 lightView = frame_->lightView;
  glm::vec3 lc = glm::vec3(lightView * glm::vec4(centre, 1));
  float texel = 2 * radius / static_cast<float>(shadowSize_);
  // Moves the box in whole texels only, so shadow edges do not shimmer while the camera moves.
  // With a radius of 32 and a 2048 map a texel is 64 / 2048 = 0.03125; x = 1.05 is 33.6 texels and
  // snaps to 33, or 1.03125.
  lc.x = std::floor(lc.x / texel) * texel;
  lc.y = std::floor(lc.y / texel) * texel;
  float zNear = lc.z - radius - kShadowDepthBehind, zFar = lc.z + radius;
  glm::mat4 proj =
      glm::orthoLH_NO(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius, zNear, zFar);
  glm::mat4 lightViewProj = proj * lightView;
  // Casters are tested against the light's box and not the camera's view, so an object out of
  // sight can still throw its shadow into the picture.
  Frustum box(lightViewProj);

  staged_.clear();
  opaque_.clear();
  for (Renderer* r : RenderScene::renderers()) {
    if (r->renderKind() != Renderer::Kind::Mesh || !r->castShadows) continue;
    auto* mr = static_cast<MeshRenderer*>(r);
    const Material& m = *mr->sharedMaterial();
    if (m.isTransparent()) continue;
    MeshGpu* g = meshFor(mr->drawMesh());
    if (!g) continue;
    if (!box.sees(mr->boundsCenter(), mr->boundsRadius())) continue;
    Instance in;
    in.model = mr->transform().localToWorldMatrix();
    // Remembers the place in staged_, because sorting the items does not move the instances; they
    // are copied over in sorted order afterwards.
    opaque_.push_back({0, 0, g, static_cast<uint32_t>(staged_.size())});
    staged_.push_back(in);
  }
  stats_.shadowCasters = static_cast<int>(staged_.size());
  // Brings equal meshes together so that each run becomes one instanced draw.
  std::sort(opaque_.begin(), opaque_.end(),
            [](const OpaqueItem& a, const OpaqueItem& b) { return a.mesh < b.mesh; });
  instances_.clear();
  for (auto& o : opaque_) instances_.push_back(staged_[o.instance]);
  instanceVbo_ = stream(instances_);

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glClear(GL_DEPTH_BUFFER_BIT);
  // The map holds the sides facing away from the light: a lit surface never compares against
  // itself (no acne), and skipping the other sides halves the work. One-sided shapes facing the
  // light (a ground plane) cast nothing, which is what ground should do.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 4.0f);
  glUseProgram(shadow_);
  glUniformMatrix4fv(shadowMatrixLoc_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  for (size_t i = 0; i < opaque_.size();) {
    size_t j = i;
    while (j < opaque_.size() && opaque_[j].mesh == opaque_[i].mesh) ++j;
    glBindVertexArray(opaque_[i].mesh->vao);
    setInstanceOffset(static_cast<uint32_t>(i));
    glDrawElementsInstanced(GL_TRIANGLES, opaque_[i].mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(j - i));
    ++stats_.drawCalls;
    i = j;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Back to culling back faces, and back to the main framebuffer, as the camera passes expect. The
  // viewport is left at the map's size; renderCamera sets its own.
  glCullFace(GL_BACK);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);

  // Maps clip space from -1..1 to 0..1 on the three axes, the range of texture coordinates and
  // stored depth. Columns come first, so the last four numbers are the shift by a half.
  const glm::mat4 bias{0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1};
  shadowMatrix_ = bias * lightViewProj;
  // Converts the bias from world units to the map's 0..1 depth. With a radius of 50 the depth
  // range is 2 * 50 + 300 = 400, so a bias of 0.05 becomes 0.000125.
  shadowBias01_ = std::max(sun_->shadowBias, 0.0f) / (zFar - zNear);
  shadowTexel_ = texel;
  shadowsReady_ = true;
}

// Fills the pixels still at the cleared depth; GL_LEQUAL is needed because a sky on the far plane
// only equals that depth. The inverse matrix leads from screen positions back to the world. Depth
// writes and culling are off on return, so whatever draws next must set its own state.
void GlRenderer::drawSky(const Camera& cam) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(sky_);
  glm::mat4 inv = glm::inverse(cam.projectionMatrix() * cam.viewMatrix());
  glUniformMatrix4fv(skyInv_, 1, GL_FALSE, glm::value_ptr(inv));
  auto set = [](GLint loc, const Color& c) { glUniform4f(loc, c.r, c.g, c.b, c.a); };
  set(skyTop_, RenderSettings::skyTopColor);
  set(skyHorizon_, RenderSettings::skyHorizonColor);
  set(skyGround_, RenderSettings::skyGroundColor);
  // A core context needs a vertex array bound even for a draw that reads no attributes.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
}

// Alpha has factors of its own so the target keeps a sensible coverage. Additive drawing leaves it
// untouched; ordinary blending gives a + (1 - a) * old, so 0.5 over an opaque 1 stays 1.
void GlRenderer::setBlend(ShaderKind kind) {
  glEnable(GL_BLEND);
  if (kind == ShaderKind::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Turns one renderer that is not a mesh into world-space triangles facing the given camera,
// appended to dyn_. item.first and item.count record the range, so dyn_ must not be cleared or
// reordered before the draw. A count of 0 tells renderCamera to drop the item.
void GlRenderer::buildDynamic(const Camera& cam, TransparentItem& item) {
  item.first = static_cast<int>(dyn_.size());
  item.alphaTexture = false;
  const Transform& ct = cam.transform();
  glm::vec3 camRight = ct.right(), camUp = ct.up(), camPos = ct.position();
  auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 uv0, glm::vec2 uv1,
                  const uint8_t ca[4], const uint8_t cb[4]) {
    // a-b bottom edge (colour ca), d-c top edge (colour cb)
    DynVertex va{a, uv0, {ca[0], ca[1], ca[2], ca[3]}},
        vb{b, {uv1.x, uv0.y}, {ca[0], ca[1], ca[2], ca[3]}};
    DynVertex vc{c, uv1, {cb[0], cb[1], cb[2], cb[3]}},
        vd{d, {uv0.x, uv1.y}, {cb[0], cb[1], cb[2], cb[3]}};
    dyn_.insert(dyn_.end(), {va, vb, vc, va, vc, vd});
  };
  // A camera-facing strip through points with widths and colours.
  auto ribbon = [&](auto&& pointAt, int count, auto&& widthAt, auto&& colorAt) {
    for (int i = 0; i + 1 < count; ++i) {
      glm::vec3 p0 = pointAt(i), p1 = pointAt(i + 1);
      glm::vec3 dir = p1 - p0;
      // Coinciding points have no direction and would give a degenerate quad.
      if (glm::dot(dir, dir) < 1e-12f) continue;
      auto side = [&](glm::vec3 p, int at) {
        // The tangent at a point runs from its previous to its next neighbour, with the ends
        // clamped. Both segments meeting there compute the same side vector, so the strip has no
        // crack at the bend. When the tangent points straight at the camera the cross product
        // vanishes and camRight stands in.
        glm::vec3 prev = pointAt(std::max(at - 1, 0)), next = pointAt(std::min(at + 1, count - 1));
        glm::vec3 tangent = next - prev;
        glm::vec3 s = glm::cross(tangent, camPos - p);
        float len = glm::length(s);
        return len > 1e-6f ? s / len : camRight;
      };
      glm::vec3 s0 = side(p0, i) * (widthAt(i) * 0.5f),
                s1 = side(p1, i + 1) * (widthAt(i + 1) * 0.5f);
      uint8_t c0[4], c1[4];
      packColor(colorAt(i), c0);
      packColor(colorAt(i + 1), c1);
      // The loop runs only for two or more points, so count - 1 is never zero. Three points get u
      // = 0, 0.5 and 1, whatever their spacing.
      float u0 = static_cast<float>(i) / (count - 1), u1 = static_cast<float>(i + 1) / (count - 1);
      DynVertex a{p0 - s0, {u0, 0}, {c0[0], c0[1], c0[2], c0[3]}},
          b{p0 + s0, {u0, 1}, {c0[0], c0[1], c0[2], c0[3]}};
      DynVertex c{p1 + s1, {u1, 1}, {c1[0], c1[1], c1[2], c1[3]}},
          d{p1 - s1, {u1, 0}, {c1[0], c1[1], c1[2], c1[3]}};
      dyn_.insert(dyn_.end(), {a, b, c, a, c, d});
    }
  };
  Renderer* r = item.renderer;
  switch (r->renderKind()) {
    case Renderer::Kind::Particles: {
      auto* ps = static_cast<ParticleSystem*>(r);
      bool local = ps->simulationSpace == SimulationSpace::Local;
      const Transform& t = ps->transform();
      for (const Particle& p : ps->particles()) {
        // Local particles follow the transform; the others are already in world space. In both
        // cases the size is used as it is, without the transform's scale.
        glm::vec3 c = local ? t.transformPoint(p.position) : p.position;
        float h = ps->particleSize(p) * 0.5f;
        uint8_t col[4];
        packColor(ps->particleColor(p), col);
        glm::vec3 rx = camRight * h, uy = camUp * h;
        quad(c - rx - uy, c + rx - uy, c + rx + uy, c - rx + uy, {0, 0}, {1, 1}, col, col);
      }
      break;
    }
    case Renderer::Kind::Trail: {
      auto* tr = static_cast<TrailRenderer*>(r);
      const auto& pts = tr->points();
      // The moving head is added as an extra last point unless it sits practically on the newest
      // stored one. An index at or past pts.size() therefore means the head, whose age is 0. With
      // a life of 2 seconds a point 0.5 seconds old has age 0.25, so a width going from 1 to 0 is
      // 0.75 there.
      bool head =
          tr->hasHead() && (pts.empty() || glm::distance(pts.back().position, tr->head()) > 1e-4f);
      int count = static_cast<int>(pts.size()) + (head ? 1 : 0);
      float now = Time::time(), life = std::max(tr->time, 1e-4f);
      // Width and colour follow each point's age: new at the head, gone at the tail.
      auto age = [&](int i) {
        return i >= static_cast<int>(pts.size())
                   ? 0.0f
                   : std::clamp((now - pts[i].time) / life, 0.0f, 1.0f);
      };
      ribbon(
          [&](int i) { return i >= static_cast<int>(pts.size()) ? tr->head() : pts[i].position; },
          count, [&](int i) { return math::lerp(tr->startWidth, tr->endWidth, age(i)); },
          [&](int i) { return Color::lerp(tr->startColor, tr->endColor, age(i)); });
      break;
    }
    case Renderer::Kind::Line: {
      auto* lr = static_cast<LineRenderer*>(r);
      int n = lr->positionCount();
      // A closed line repeats its first point: with 4 points count is 5 and index 4 wraps to 0
      // through i % n. Two points would only retrace the same segment, so they are not closed.
      int count = lr->loop && n > 2 ? n + 1 : n;
      auto frac = [&](int i) { return count > 1 ? static_cast<float>(i) / (count - 1) : 0.0f; };
      ribbon([&](int i) { return lr->worldPosition(i % n); }, count,
             [&](int i) { return math::lerp(lr->startWidth, lr->endWidth, frac(i)); },
             [&](int i) { return Color::lerp(lr->startColor, lr->endColor, frac(i)); });
      break;
    }
    case Renderer::Kind::Text: {
      auto* tm = static_cast<TextMesh*>(r);
      if (tm->text.empty()) break;
      glyphs_.clear();
      int px = std::clamp(tm->fontSize > 0 ? tm->fontSize : 48, 8, 128);
      if (!text_.layout(tm->font, px, tm->bold, tm->text, {0, 0}, {0, 0}, tm->anchor, glyphs_))
        break;
      int lh = text_.lineHeight(tm->font, px, tm->bold);
      const Transform& t = tm->transform();
      // Dividing by the line height in pixels makes one line characterSize units tall before the
      // transform's scale. At a line height of 60 and a characterSize of 0.5 a pixel is 0.5 / 60
      // units, so the pixel size mainly sets how finely glyphs are rasterised.
      glm::vec3 scale = t.lossyScale() * (tm->characterSize / static_cast<float>(std::max(lh, 1)));
      glm::vec3 right = (tm->billboard ? camRight : t.right()) * scale.x;
      glm::vec3 up = (tm->billboard ? camUp : t.up()) * scale.y;
      glm::vec3 o = t.position();
      uint8_t col[4];
      packColor(tm->color, col);
      for (const GlyphQuad& g : glyphs_) {
        glm::vec3 a = o + right * g.min.x + up * g.min.y, b = o + right * g.max.x + up * g.min.y;
        glm::vec3 c = o + right * g.max.x + up * g.max.y, d = o + right * g.min.x + up * g.max.y;
        quad(a, b, c, d, g.uvMin, g.uvMax, col, col);
      }
      // Set only once glyphs were laid out; it makes the draw use the glyph texture instead of the
      // material's.
      item.alphaTexture = true;
      break;
    }
    case Renderer::Kind::Mesh:
      break;
  }
  item.count = static_cast<int>(dyn_.size()) - item.first;
}

// Draws one camera into its own rectangle: clear, upload of the per-camera values, gathering and
// culling, sorted opaque batches, sky, then blended items from far to near. It expects fbo_ to be
// bound and collectLights and renderShadowMap to have run for this frame.
void GlRenderer::renderCamera(const Camera& cam) {
  vec4 rect = cam.pixelRect();
  if (rect.z < 1 || rect.w < 1) return;
  GLint x = static_cast<GLint>(std::round(rect.x)), y = static_cast<GLint>(std::round(rect.y));
  GLsizei w = static_cast<GLsizei>(std::round(rect.z)),
          h = static_cast<GLsizei>(std::round(rect.w));
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  // glClear ignores the viewport but honours the scissor, so this is what keeps a camera from
  // wiping its neighbours' rectangles.
  glEnable(GL_SCISSOR_TEST);
  // An earlier camera may have ended in drawSky with depth writes off, and glClear would then
  // leave the depth buffer as it was.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  switch (cam.clearFlags) {
    case CameraClearFlags::Skybox:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  // A camera that sees no layers can still supply the background, so the sky is drawn and the rest
  // skipped.
  if (cam.cullingMask == 0) {
    if (cam.clearFlags == CameraClearFlags::Skybox) drawSky(cam);
    return;
  }

  glm::mat4 viewProj = cam.projectionMatrix() * cam.viewMatrix();
  FrameData& f = *frame_;
  f.viewProj = viewProj;
  glm::vec3 camPos = cam.transform().position();
  f.cameraPos = glm::vec4(camPos, 1);
  f.cameraForward = glm::vec4(cam.transform().forward(), 0);
  f.fogColor = RenderSettings::fogColor.vec();
  f.fogParams = glm::vec4(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                          RenderSettings::fog ? 1 : 0, 0);
  f.ambient = RenderSettings::ambientLight.vec();
  f.shadowMatrix = shadowMatrix_;
  // Receivers look up the map a texel and a half out along their normal.
  f.shadowParams = glm::vec4(shadowsReady_ ? 1 : 0, shadowBias01_, shadowTexel_ * 1.5f, 0);
  // Must precede this camera's draws, since every camera writes the same buffer.
  glBindBuffer(GL_UNIFORM_BUFFER, frameUbo_);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameData), &f);

  // These bits pick the shader variant and follow the values stored in f, so a variant pays only
  // for effects present in this frame.
  frameFeatures_ = (RenderSettings::fog ? FeatureFog : 0u) | (f.sunDir.w > 0 ? FeatureSun : 0u) |
                   (shadowsReady_ ? FeatureShadows : 0u) |
                   (f.cookieParams.x > 0 ? FeatureCookie : 0u) |
                   (f.lightCount.x > 0 ? FeatureLights : 0u);

  Frustum frustum(viewProj);
  staged_.clear();
  opaque_.clear();
  transparent_.clear();
  dyn_.clear();
  for (Renderer* r : RenderScene::renderers()) {
    if (!cam.seesLayer(r->gameObject().layer)) continue;
    const Material& m = *r->sharedMaterial();
    if (r->renderKind() == Renderer::Kind::Mesh) {
      auto* mr = static_cast<MeshRenderer*>(r);
      MeshGpu* g = meshFor(mr->drawMesh());
      if (!g) continue;
      glm::vec3 centre = mr->boundsCenter();
      if (!frustum.sees(centre, mr->boundsRadius())) continue;
      auto index = static_cast<uint32_t>(staged_.size());
      staged_.push_back(makeInstance(*r, mr->transform().localToWorldMatrix(), m));
      GLuint tex = textureFor(m.mainTexture());
      if (m.isTransparent()) {
        transparent_.push_back({glm::distance(centre, camPos), r, index, g, tex, 0, 0, false});
      } else {
        uint32_t features = (m.shader == ShaderKind::Lit ? FeatureLit : 0u) |
                            (tex != white_ ? FeatureTextured : 0u);
        opaque_.push_back({features, tex, g, index});
      }
    } else {
      GLuint tex = textureFor(m.mainTexture());
      // Replaces only the fallback; a particle material with a usable texture keeps it.
      if (tex == white_ && r->renderKind() == Renderer::Kind::Particles) tex = softDisc_;
      TransparentItem item{
          glm::distance(r->transform().position(), camPos), r, 0, nullptr, tex, 0, 0, false};
      buildDynamic(cam, item);
      if (item.count > 0) transparent_.push_back(item);
    }
  }
  // Items sharing all three keys end up side by side and merge into one draw. Program comes first
  // so that it changes least often, then texture.
  std::sort(opaque_.begin(), opaque_.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
    if (a.program != b.program) return a.program < b.program;
    if (a.texture != b.texture) return a.texture < b.texture;
    return a.mesh < b.mesh;
  });
  // Blending depends on order, so the farthest goes first. The stable sort keeps items at equal
  // distance in scene order, which avoids flicker between frames.
  std::stable_sort(
      transparent_.begin(), transparent_.end(),
      [](const TransparentItem& a, const TransparentItem& b) { return a.distance > b.distance; });
  // Instances are laid out in sorted order, so opaque item i uses instance i and a run starting at
  // i can be drawn from that offset. Transparent meshes follow and get new indices: after 3 opaque
  // items the first of them is instance 3.
  instances_.clear();
  for (auto& o : opaque_) instances_.push_back(staged_[o.instance]);
  for (auto& t : transparent_)
    if (t.mesh) {
      Instance in = staged_[t.instance];
      t.instance = static_cast<uint32_t>(instances_.size());
      instances_.push_back(in);
    }
  if (!instances_.empty()) instanceVbo_ = stream(instances_);
  if (!dyn_.empty()) dynamicAttributes(dynVao_, stream(dyn_), 3);
  stats_.instances += static_cast<int>(instances_.size());

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glBindSampler(1, 0);
  // Without a cookie unit 2 may still hold a texture from an earlier frame; the white pixel takes
  // its place.
  if (!f.cookieParams.x) {
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, white_);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, samplerRepeat_);

  // All bits set is no real feature combination, so the first batch is sure to select its program.
  // Likewise 0 is no texture name, which forces the first texture bind.
  uint32_t program = ~0u;
  GLuint bound = 0;
  for (size_t i = 0; i < opaque_.size();) {
    const OpaqueItem& o = opaque_[i];
    size_t j = i + 1;
    while (j < opaque_.size() && opaque_[j].program == o.program &&
           opaque_[j].texture == o.texture && opaque_[j].mesh == o.mesh)
      ++j;
    if (o.program != program) {
      program = o.program;
      // Unlit surfaces only care about the fog of the frame's features.
      uint32_t frame = (program & FeatureLit) ? frameFeatures_ : (frameFeatures_ & FeatureFog);
      glUseProgram(meshProgram(program | frame));
    }
    if (o.texture != bound) glBindTexture(GL_TEXTURE_2D, bound = o.texture);
    glBindVertexArray(o.mesh->vao);
    setInstanceOffset(static_cast<uint32_t>(i));
    glDrawElementsInstanced(GL_TRIANGLES, o.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(j - i));
    ++stats_.drawCalls;
    i = j;
  }

  // The sky goes in after the opaque pass, only where nothing was drawn (its depth is the far
  // plane), so covered pixels never pay for it.
  if (cam.clearFlags == CameraClearFlags::Skybox) drawSky(cam);
  if (transparent_.empty()) return;
  glEnable(GL_DEPTH_TEST);
  // Blended surfaces are still hidden by opaque ones through the depth test, but do not write
  // depth, so they never hide one another.
  glDepthMask(GL_FALSE);
  for (const TransparentItem& t : transparent_) {
    const Material& m = *t.renderer->sharedMaterial();
    // Strips, particles and text always blend, so an opaque material on one of them is treated as
    // Transparent.
    ShaderKind kind = m.isTransparent() ? m.shader : ShaderKind::Transparent;
    setBlend(kind);
    int mode = kind == ShaderKind::Additive ? 2 : 1;
    if (t.mesh) {
      glEnable(GL_CULL_FACE);
      // Blended meshes take only fog from the frame's features; they are drawn without lights or
      // shadows.
      glUseProgram(meshProgram((frameFeatures_ & FeatureFog) |
                               (t.texture != white_ ? FeatureTextured : 0u) |
                               (kind == ShaderKind::Additive ? FeatureAdditive : 0u)));
      glBindTexture(GL_TEXTURE_2D, t.texture);
      glBindVertexArray(t.mesh->vao);
      setInstanceOffset(t.instance);
      glDrawElementsInstanced(GL_TRIANGLES, t.mesh->indexCount, GL_UNSIGNED_INT, nullptr, 1);
    } else {
      glDisable(GL_CULL_FACE);
      glUseProgram(dynamic_);
      Color tint = m.color() * m.tint();
      glUniform4f(dynTint_, tint.r, tint.g, tint.b, tint.a);
      glUniform1i(dynMode_, mode);
      glUniform1i(dynAlpha_, t.alphaTexture ? 1 : 0);
      if (t.alphaTexture) {
        glUniform4f(dynTexST_, 1, 1, 0, 0);
        glBindTexture(GL_TEXTURE_2D, text_.texture());
        // The glyph texture is sampled with clamped edges and no mip levels. The repeating sampler
        // is put back after the draw, because the next item may tile its texture.
        glBindSampler(0, samplerClamp_);
      } else {
        glUniform4f(dynTexST_, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                    m.mainTextureOffset.y);
        glBindTexture(GL_TEXTURE_2D, t.texture);
      }
      glBindVertexArray(dynVao_);
      glDrawArrays(GL_TRIANGLES, t.first, t.count);
      if (t.alphaTexture) glBindSampler(0, samplerRepeat_);
    }
    ++stats_.drawCalls;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Starts a frame, and the order matters. Caches are swept before any list points into them, the
// stream set is switched before the first upload, and lights come before the shadow map, which
// comes before the cameras. Resetting the counters here means that a following renderUi adds to
// the same totals.
void GlRenderer::renderWorld(int width, int height) {
  sweepCaches();
  // Alternates between sets 0 and 1, so uploads do not touch the buffers the GPU may still be
  // reading for the previous frame.
  streamSet_ ^= 1;
  streamNext_ = 0;
  ensureTargets(width, height);
  stats_ = {};
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  cameras_.assign(RenderScene::cameras().begin(), RenderScene::cameras().end());
  // Lower depth draws first and higher ones paint over it; equal depths keep their scene order.
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // Nothing but black where no camera draws, as on a device.
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (cameras_.empty()) return;
  collectLights();
  // Without a main camera the first in depth order decides which area the shadow map covers.
  const Camera* shadowView = Camera::main();
  renderShadowMap(shadowView ? *shadowView : *cameras_.front());
  for (const Camera* c : cameras_) renderCamera(*c);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

// Draws the interface lists over whatever fbo_ holds, without clearing, so it belongs after
// renderWorld. All vertices are gathered in dyn_ first and uploaded once, then drawn batch by
// batch in painting order.
void GlRenderer::renderUi(int width, int height) {
  ensureTargets(width, height);
  auto& lists = uiDrawLists();
  if (lists.empty()) return;
  auto& order = uiOrder_;
  order.clear();
  for (auto& l : lists) order.push_back(&l);
  std::stable_sort(order.begin(), order.end(),
                   [](const UiDrawList* a, const UiDrawList* b) { return drawsBefore(*a, *b); });
  auto& batches = uiBatches_;
  batches.clear();
  auto& quadVerts = quadVerts_;
  dyn_.clear();
  // Extends the last batch when texture and kind match and the vertices follow on directly. Two
  // quads with the same texture, at vertices 0 to 5 and 6 to 11, become one draw of 12. Only
  // neighbours are merged, since moving items would change what covers what. An item that produced
  // no vertices adds nothing.
  auto push = [&](GLuint tex, bool alpha, size_t firstVertex) {
    int count = static_cast<int>(dyn_.size() - firstVertex);
    if (count <= 0) return;
    if (!batches.empty() && batches.back().texture == tex && batches.back().alpha == alpha &&
        batches.back().first + batches.back().count == static_cast<int>(firstVertex))
      batches.back().count += count;
    else
      batches.push_back({tex, alpha, static_cast<int>(firstVertex), count});
  };
  for (const UiDrawList* list : order) {
    for (const UiDrawItem& item : list->items) {
      size_t first = dyn_.size();
      if (item.kind == UiDrawItem::Quad) {
        quadVerts.clear();
        buildUiQuad(item.quad, quadVerts);
        for (const UiVertex& v : quadVerts) {
          DynVertex d{glm::vec3(v.position, 0), v.uv, {}};
          packColor(v.color, d.color);
          dyn_.push_back(d);
        }
        push(textureFor(item.quad.texture), false, first);
      } else {
        const UiText& t = item.text;
        if (t.text.empty()) continue;
        glyphs_.clear();
        static const std::string defaultPath;
        const std::string& path = t.font ? t.font->path : defaultPath;
        if (!text_.layout(path, t.size, t.bold, t.text, t.min, t.max, t.alignment, glyphs_))
          continue;
        uint8_t col[4];
        packColor(t.color, col);
        for (const GlyphQuad& g : glyphs_) {
          DynVertex a{{g.min.x, g.min.y, 0}, g.uvMin, {col[0], col[1], col[2], col[3]}};
          DynVertex b{
              {g.max.x, g.min.y, 0}, {g.uvMax.x, g.uvMin.y}, {col[0], col[1], col[2], col[3]}};
          DynVertex c{{g.max.x, g.max.y, 0}, g.uvMax, {col[0], col[1], col[2], col[3]}};
          DynVertex d{
              {g.min.x, g.max.y, 0}, {g.uvMin.x, g.uvMax.y}, {col[0], col[1], col[2], col[3]}};
          dyn_.insert(dyn_.end(), {a, b, c, a, c, d});
        }
        push(text_.texture(), true, first);
      }
    }
  }
  if (dyn_.empty()) return;
  dynamicAttributes(uiVao_, stream(dyn_), 2);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  // Interface items overlap purely by drawing order, so depth is neither tested nor written.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  setBlend(ShaderKind::Transparent);
  glUseProgram(ui_);
  glUniform2f(uiScreen_, static_cast<float>(width_), static_cast<float>(height_));
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, samplerClamp_);
  glBindVertexArray(uiVao_);
  for (const UiBatch& b : batches) {
    glUniform1i(uiAlpha_, b.alpha ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, b.first, b.count);
    ++stats_.drawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // glClear honours the depth mask, so writes are switched on again for whatever comes next.
  glDepthMask(GL_TRUE);
}

// Copies the finished colour image to the window's framebuffer, scaling it if the sizes differ.
// The scissor would clip a blit as well, hence it is disabled. Before the first render there is no
// target and nothing happens.
void GlRenderer::blitToDefault(int width, int height) {
  if (!fbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

// Returns the last rendered size and its pixels, 4 bytes each, with the bottom row first as OpenGL
// delivers them; a 2 by 3 image fills 24 bytes. It waits for pending drawing to finish. False
// means that nothing was rendered yet or that the read failed, and in the second case rgba has
// already been resized.
bool GlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!fbo_) return false;
  width = width_;
  height = height_;
  rgba.resize(static_cast<size_t>(width_) * height_ * 4);
  while (glGetError() != GL_NO_ERROR) {
  }  // only the read-back's own errors count
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return glGetError() == GL_NO_ERROR;
}

}  // namespace engine::gl
