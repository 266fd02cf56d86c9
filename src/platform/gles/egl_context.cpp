#include "platform/gles/egl_context.h"

#include <EGL/eglext.h>

#include <cstring>
#include <sstream>

#include "platform/pipeline/graphics_device.h"

namespace platform::gles {

namespace {

[[noreturn]] void Fail(const char* step) {
  std::ostringstream text;
  text << "There is no OpenGL ES 3.0 driver: cannot " << step << " (EGL error 0x" << std::hex << eglGetError()
       << "). On Debian, install libegl-mesa0 and libgl1-mesa-dri, which need no GPU and no display.";
  throw GraphicsError(text.str());
}

// The display stays initialised for the life of the process: all contexts share it, and ending it
// would unload a driver that has not freed all of its memory.
EGLDisplay OpenDisplay() {
  const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  // On a desktop, the default display would need a window system; on a phone it is the only one.
  const EGLDisplay display = extensions && std::strstr(extensions, "EGL_MESA_platform_surfaceless")
                                 ? eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr)
                                 : eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (!eglInitialize(display, nullptr, nullptr)) Fail("open a display");
  return display;
}

EGLContext CreateContext(EGLDisplay display) {
  const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(display, wanted, &config, 1, &count) || count == 0) Fail("find a configuration");
  const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  const EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
  if (context == EGL_NO_CONTEXT) Fail("make a context");
  return context;
}

}  // namespace

EglContext::EglContext() : display_(OpenDisplay()), context_(CreateContext(display_)) {}

EglContext::~EglContext() {
  if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display_, context_);
}

bool EglContext::MakeCurrent() const noexcept {
  return eglGetCurrentContext() == context_ || eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}

}  // namespace platform::gles
