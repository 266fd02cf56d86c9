// An OpenGL ES 3.0 context without a window: everything is drawn into textures.
#pragma once

#include <EGL/egl.h>

namespace platform::gles {

class EglContext {
 public:
  // Raises GraphicsError, naming what to install, when there is no driver.
  EglContext();
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  // For the calling thread; cheap when it is current already. False when the context has been lost.
  bool MakeCurrent() const noexcept;

 private:
  EGLDisplay display_;
  EGLContext context_;
};

}  // namespace platform::gles
