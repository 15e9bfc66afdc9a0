#pragma once
// The renderer's shader programs. Sources are written once for GLSL 3.30 core and GLSL ES 3.00
// (only the version line differs), so the same renderer can run on GLES 3.0 devices.
#include <cstdint>
#include <string>

#include "engine/render/gl/Gl.h"

namespace engine::gl {

struct Program {
  GLuint id = 0;
  GLint loc(const char* name) const { return glGetUniformLocation(id, name); }
};

// Compiles and links; 0 and a message on failure. defines are lines like "#define LIT 1\n".
GLuint buildProgram(const char* vertex, const char* fragment, const std::string& defines,
                    std::string& error);

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kDynamicVertex;
extern const char* const kDynamicFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

constexpr int kMaxLights = 8;

// Mesh shader variants.
enum MeshFeature : uint32_t {
  FeatureLit = 1u << 0,
  FeatureTextured = 1u << 1,
  FeatureSun = 1u << 2,
  FeatureShadows = 1u << 3,
  FeatureCookie = 1u << 4,
  FeatureLights = 1u << 5,
  FeatureFog = 1u << 6,
  FeatureAdditive = 1u << 7,
};
std::string meshDefines(uint32_t features);

}  // namespace engine::gl
