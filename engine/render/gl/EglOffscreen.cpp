/*
 * Opens a desktop OpenGL context through EGL for drawing without a window. create works through a
 * series of displays and hands them to tryDisplay, which initialises one, looks for a config,
 * makes a context and binds it to the calling thread. A step that fails after initialisation calls
 * release, so the next attempt starts with empty handles, and its reason is appended to one shared
 * error string. The first attempt that succeeds keeps its display, context and surface until the
 * destructor releases them.
 */
#include "engine/render/gl/EglOffscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace engine::gl {
namespace {
// Matches whole words in a space-separated list: asking for EGL_EXT_foo does not accept
// EGL_EXT_foo_bar, and the search goes on behind such a partial hit. A null list, which
// eglQueryString returns on failure, counts as holding nothing.
bool hasExtension(const char* list, const char* name) {
  if (!list) return false;
  size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)); p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}
std::string eglErrorText() {
  char buf[32];
  std::snprintf(buf, sizeof buf, "EGL error 0x%04x", eglGetError());
  return buf;
}
}  // namespace

EglOffscreen::~EglOffscreen() { release(); }

// The context is unbound first because EGL puts off destroying one that is still current. Clearing
// the handles turns a second call into a no-op, which the destructor relies on after a failed
// attempt.
void EglOffscreen::release() {
  auto d = static_cast<EGLDisplay>(display_);
  if (!d) return;
  eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_) eglDestroyContext(d, static_cast<EGLContext>(context_));
  if (surface_) eglDestroySurface(d, static_cast<EGLSurface>(surface_));
  eglTerminate(d);
  display_ = context_ = surface_ = nullptr;
}

bool EglOffscreen::tryDisplay(void* displayPtr, const char* name, std::string& error) {
  auto d = static_cast<EGLDisplay>(displayPtr);
  if (d == EGL_NO_DISPLAY) {
    error += std::string(name) + ": no display; ";
    return false;
  }
  EGLint major = 0, minor = 0;
  if (!eglInitialize(d, &major, &minor)) {
    error += std::string(name) + ": " + eglErrorText() + " initialising; ";
    return false;
  }
  // Stored as soon as the display is initialised, so that release can terminate it from the
  // failure paths below.
  display_ = d;
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error += std::string(name) + ": no desktop OpenGL; ";
    release();
    return false;
  }
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_RED_SIZE,
                                  8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_DEPTH_SIZE, 24, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  eglChooseConfig(d, configAttribs, &config, 1, &count);
  const char* ext = eglQueryString(d, EGL_EXTENSIONS);
  bool noConfig = hasExtension(ext, "EGL_KHR_no_config_context");
  // Without a matching config a context is still possible where the driver accepts none at all. No
  // pbuffer can be made in that case, so the context is then made current without a surface.
  if (count == 0 && !noConfig) {
    error += std::string(name) + ": no suitable config; ";
    release();
    return false;
  }
  const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                   EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext ctx = eglCreateContext(d, count ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttribs);
  if (ctx == EGL_NO_CONTEXT) {
    error += std::string(name) + ": " + eglErrorText() + " creating an OpenGL 3.3 core context; ";
    release();
    return false;
  }
  context_ = ctx;
  EGLSurface surface = EGL_NO_SURFACE;
  // The renderer draws into its own framebuffer; a surface is only needed where the driver
  // cannot make a context current without one.
  if (!hasExtension(ext, "EGL_KHR_surfaceless_context") && count) {
    const EGLint pb[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
    surface = eglCreatePbufferSurface(d, config, pb);
    surface_ = surface;
  }
  if (!eglMakeCurrent(d, surface, surface, ctx)) {
    error += std::string(name) + ": " + eglErrorText() + " making the context current; ";
    release();
    return false;
  }
  how_ = name;
  return true;
}

// After a success that followed failed attempts error still holds their reasons, so callers must
// go by the return value and not by the text.
bool EglOffscreen::create(std::string& error) {
  error.clear();
  const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay && hasExtension(client, "EGL_MESA_platform_surfaceless") &&
      tryDisplay(getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr), "surfaceless", error))
    return true;
  auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
  if (getPlatformDisplay && queryDevices && hasExtension(client, "EGL_EXT_platform_device")) {
    EGLDeviceEXT devices[8];
    EGLint n = 0;
    if (queryDevices(8, devices, &n))
      for (EGLint i = 0; i < n; ++i)
        if (tryDisplay(getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr), "device", error)) return true;
  }
  return tryDisplay(eglGetDisplay(EGL_DEFAULT_DISPLAY), "default display", error);
}

bool EglOffscreen::makeCurrent() {
  auto d = static_cast<EGLDisplay>(display_);
  return d && eglMakeCurrent(d, static_cast<EGLSurface>(surface_), static_cast<EGLSurface>(surface_),
                             static_cast<EGLContext>(context_));
}

}  // namespace engine::gl
