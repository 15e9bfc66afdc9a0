/*
 * Holds the GLSL source for meshes, the shadow pass, dynamic geometry, UI and sky, and turns a
 * vertex and fragment pair into a linked program. A feature mask becomes a run of #define lines,
 * which select the branches kept in the mesh fragment source. Program building puts the version
 * line, those defines and a shared uniform block in front of both stages, so per-camera values and
 * fog functions need no declaration in the individual shaders. A failed compile or link yields 0
 * and a message with the driver's log; on success the program belongs to the caller. Building
 * needs a current GL context.
 */
#include "engine/render/gl/GlShaders.h"

#include <vector>

namespace engine::gl {
namespace {
// GLES builds would switch this line for "#version 300 es" plus default precisions.
const char* const kVersion = "#version 330 core\n";

// Every member is a mat4 or vec4, so std140 adds no padding: three matrices take 192 bytes, ten
// vectors 160 and the three light arrays 384, 736 in total. The buffer filled on the CPU must keep
// this exact order, and uLightCount.x must not exceed 8, because the mesh shader's light loop
// indexes the arrays up to it. Fog with start 10 and end 50 gives visibility 0.75 at depth 20; the
// 1e-4 floor avoids dividing by zero when start equals end.
const char* const kFrameBlock = R"(
layout(std140) uniform Frame {
  mat4 uViewProj;
  mat4 uShadowMatrix;
  mat4 uLightView;
  vec4 uCameraPos;
  vec4 uCameraForward;
  vec4 uFogColor;
  vec4 uFogParams;     // start, end, on
  vec4 uAmbient;
  vec4 uSunDir;        // direction light travels, w: a sun exists
  vec4 uSunColor;      // colour x intensity, w: shadow strength
  vec4 uShadowParams;  // on, depth bias, normal offset
  vec4 uCookieParams;  // on, 1 / size, offset u, offset v
  vec4 uLightCount;
  vec4 uLightPos[8];   // xyz, w: range
  vec4 uLightColor[8]; // colour x intensity, w: 0 point, 1 spot, 2 directional
  vec4 uLightDir[8];   // spot or directional direction, w: cos of the half angle
};
// Fog goes by depth along the view: linear across a triangle, so it can be interpolated.
float fogDepth(vec3 worldPos) { return dot(worldPos - uCameraPos.xyz, uCameraForward.xyz); }
float fogVisibility(float depth) {
  return clamp((uFogParams.y - depth) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
}
)";

// Returns a shader the caller must delete, or 0 with the log in error after deleting the failed
// shader itself. On success error is left untouched.
GLuint compile(GLenum kind, const std::string& src, std::string& error) {
  GLuint s = glCreateShader(kind);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // A log length of 0 still gets one zeroed byte, so log.data() is a valid empty string when it
    // is appended below.
    std::vector<char> log(len > 1 ? len : 1);
    glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
            log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

// Bit i of the mask selects names[i], so 0x43 (bits 0, 1 and 6) gives LIT, TEXTURED and FOG. Bits
// above 7 are ignored.
std::string meshDefines(uint32_t f) {
  // The order is the meaning of the mask bits, and the spelling must match the #ifdef lines in the
  // mesh fragment shader. Some features count only inside others there: SUN and LIGHTS need LIT,
  // SHADOWS and COOKIE also need SUN, and ADDITIVE changes only how FOG is applied.
  static const char* const names[] = {"LIT",    "TEXTURED", "SUN", "SHADOWS",
                                      "COOKIE", "LIGHTS",   "FOG", "ADDITIVE"};
  std::string d;
  for (int i = 0; i < 8; ++i)
    if (f & (1u << i)) d += std::string("#define ") + names[i] + " 1\n";
  return d;
}

GLuint buildProgram(const char* vertex, const char* fragment, const std::string& defines,
                    std::string& error) {
  // GLSL requires #version before anything else but comments and whitespace, so kVersion has to
  // stay in front.
  std::string head = std::string(kVersion) + "precision highp float;\n" + defines + kFrameBlock;
  GLuint vs = compile(GL_VERTEX_SHADER, head + vertex, error);
  if (!vs) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, head + fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only flagged for deletion here; GL frees them when the program itself
  // goes, so no handles need to be kept.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  // GLSL 3.30 has no binding qualifier for blocks, so the link to binding point 0 is made here.
  // The frame's uniform buffer must be bound to that point before drawing.
  if (GLuint block = glGetUniformBlockIndex(p, "Frame"); block != GL_INVALID_INDEX)
    glUniformBlockBinding(p, block, 0);
  return p;
}

// Locations 3 to 13 follow the field order of GlRenderer::Instance, so the two must change
// together. Normals use their own three columns instead of the model matrix, which would skew them
// under non-uniform scale. The shadow lookup point is pushed along the unit normal by
// uShadowParams.z to reduce self-shadowing.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iNormal0;
layout(location = 8) in vec4 iNormal1;
layout(location = 9) in vec4 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iEmission;
layout(location = 12) in vec4 iTexST;
layout(location = 13) in vec4 iParams;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out float vReceive;
out vec3 vShadowCoord;
out vec2 vCookieUv;
out float vFogDepth;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPos, 1.0);
  vWorldPos = world.xyz;
  vec3 normal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
  vNormal = normal;
  // Affine in the world position, so exact when interpolated.
  vShadowCoord = (uShadowMatrix * vec4(world.xyz + normalize(normal) * uShadowParams.z, 1.0)).xyz;
  vCookieUv = (uLightView * world).xy * uCookieParams.y + uCookieParams.zw;
  vFogDepth = fogDepth(world.xyz);
  vUv = aUv * iTexST.xy + iTexST.zw;
  vColor = iColor;
  vEmission = iEmission.rgb;
  vReceive = iParams.x;
  gl_Position = uViewProj * world;
}
)";

// Variants by define, so a software rasteriser never evaluates a feature that is off:
// LIT, TEXTURED, SUN, SHADOWS, COOKIE, LIGHTS, FOG, ADDITIVE.
const char* const kMeshFragment = R"(
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform sampler2D uCookie;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in float vReceive;
in vec3 vShadowCoord;
in vec2 vCookieUv;
in float vFogDepth;
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 base = vColor * texture(uMainTex, vUv);
#else
  vec4 base = vColor;
#endif
#ifdef LIT
  vec3 n = normalize(vNormal);
  vec3 light = uAmbient.rgb;
#ifdef SUN
  float ndl = max(dot(n, -uSunDir.xyz), 0.0);
  float shade = 1.0;
#ifdef SHADOWS
  vec3 s = vShadowCoord;
  if (vReceive > 0.5 && ndl > 0.0 && s.x > 0.0 && s.x < 1.0 && s.y > 0.0 && s.y < 1.0 && s.z < 1.0)
    shade = mix(1.0, texture(uShadowMap, vec3(s.xy, s.z - uShadowParams.y)), uSunColor.w);
#endif
#ifdef COOKIE
  vec4 t = texture(uCookie, vCookieUv);
  shade *= t.a * (t.r + t.g + t.b) / 3.0;
#endif
  light += uSunColor.rgb * ndl * shade;
#endif
#ifdef LIGHTS
  int count = int(uLightCount.x);
  for (int i = 0; i < count; ++i) {
    vec3 l;
    float att = 1.0;
    if (uLightColor[i].w > 1.5) {
      l = -uLightDir[i].xyz;
    } else {
      vec3 d = uLightPos[i].xyz - vWorldPos;
      float dist = length(d);
      l = d / max(dist, 1e-4);
      float r = clamp(1.0 - (dist * dist) / (uLightPos[i].w * uLightPos[i].w), 0.0, 1.0);
      att = r * r;
      if (uLightColor[i].w > 0.5) {
        float cosAngle = dot(-l, uLightDir[i].xyz);
        att *= smoothstep(uLightDir[i].w, mix(uLightDir[i].w, 1.0, 0.25), cosAngle);
      }
    }
    light += uLightColor[i].rgb * max(dot(n, l), 0.0) * att;
  }
#endif
  vec3 rgb = base.rgb * light + vEmission;
#else
  vec3 rgb = base.rgb + vEmission;
#endif
#ifdef FOG
  float fog = fogVisibility(vFogDepth);
#ifdef ADDITIVE
  rgb *= fog;
#else
  rgb = mix(uFogColor.rgb, rgb, fog);
#endif
#endif
  fragColor = vec4(rgb, base.a);
}
)";

// The attribute locations match the mesh shader's, so the same vertex and instance layout serves
// both passes.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
  gl_Position = uLightViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0));
}
)";

// The colour is a constant; the depth written by rasterisation is what the mesh shader's
// comparison sampler tests against.
const char* const kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Positions are already in world space, so no model matrix is applied. Locations 1 and 2 carry UV
// and colour, unlike the mesh layout.
const char* const kDynamicVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
out float vFogDepth;
void main() {
  vUv = aUv;
  vColor = aColor;
  vFogDepth = fogDepth(aPos);
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Additive output fades to black in fog, so a fully fogged fragment adds nothing, while every
// other mode fades to the fog colour. Fog is switched at run time through uFogParams.z, not by a
// define.
const char* const kDynamicFragment = R"(
uniform sampler2D uTex;
uniform vec4 uTint;
uniform vec4 uTexST;
uniform int uMode;      // 1 alpha blended, 2 additive
uniform int uAlphaTex;  // 1: the texture holds coverage only (glyphs)
in vec2 vUv;
in vec4 vColor;
in float vFogDepth;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vUv * uTexST.xy + uTexST.zw);
  if (uAlphaTex == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  vec4 c = vColor * t * uTint;
  float fog = uFogParams.z > 0.5 ? fogVisibility(vFogDepth) : 1.0;
  if (uMode == 2) {
    fragColor = vec4(c.rgb * fog, c.a);
  } else {
    fragColor = vec4(mix(uFogColor.rgb, c.rgb, fog), c.a);
  }
}
)";

// Maps positions in 0 to uScreen onto clip space with y pointing up: on a 1280 by 720 screen,
// (320, 180) lands at (-0.5, -0.5). Both components of uScreen must be nonzero.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Glyph textures keep coverage in red, which is moved to alpha over white so that the vertex
// colour alone sets the text colour.
const char* const kUiFragment = R"(
uniform sampler2D uTex;
uniform int uAlphaTex;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vUv);
  if (uAlphaTex == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  fragColor = vColor * t;
}
)";

// Vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), one triangle that covers the screen
// without any vertex attributes. Depth comes out as exactly 1, so a GL_LESS test against a buffer
// cleared to 1 would reject the sky.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  // Directions to the far plane are linear across the screen, so they interpolate exactly.
  vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root makes the sky leave the horizon colour quickly: at dir.y 0.25 it is already
// halfway to the top colour. Below the horizon the blend is linear and reaches the full ground
// colour at dir.y -0.25.
const char* const kSkyFragment = R"(
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uGround;
in vec3 vDir;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 dir = normalize(vDir);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon.rgb, uTop.rgb, sqrt(dir.y)) : mix(uHorizon.rgb, uGround.rgb, min(1.0, -dir.y * 4.0));
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace engine::gl
