// A texture together with the framebuffer that draws into it.
#pragma once

#include "platform/gles/gl_name.h"
#include "platform/pipeline/graphics_device.h"

namespace platform::gles {

class GlTexture {
 public:
  // Raises GraphicsError when the driver refuses the size or has no memory for it.
  GlTexture(const TextureDescriptor& descriptor, TextureFilter filter);

  void BindAsSource() const;
  void BindAsTarget() const;
  void Clear(const std::optional<Vector4>& colour) const;
  void CopyFrom(const GlTexture& source) const;
  Picture Read() const;

 private:
  GLsizei width_;
  GLsizei height_;
  GLint filter_;
  GlName<glGenTextures, glDeleteTextures> colour_;
  GlName<glGenRenderbuffers, glDeleteRenderbuffers> depth_;
  GlName<glGenFramebuffers, glDeleteFramebuffers> framebuffer_;
};

}  // namespace platform::gles
