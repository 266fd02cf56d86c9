/*
 * Pairs an RGBA texture with a framebuffer and an optional depth buffer, then clears, blits and
 * reads through that framebuffer. The methods work by binding and leave their bindings in place,
 * so a caller binds what it needs before drawing.
 */
#include "platform/gles/gl_texture.h"

#include <algorithm>

#include "platform/core/text.h"

namespace platform::gles {

GlTexture::GlTexture(const TextureDescriptor& descriptor, TextureFilter filter)
    : width_(descriptor.width),
      height_(descriptor.height),
      filter_(filter == TextureFilter::Bilinear ? GL_LINEAR : GL_NEAREST) {
  BindAsSource();
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width_, height_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  BindAsTarget();
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  // Zero bits means no depth attachment, 1 to 16 give the 16-bit format, and anything above gives
  // 24 bits.
  if (descriptor.depth_bits > 0) {
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, descriptor.depth_bits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                          width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  // The three names are complete members by now, so raising here still deletes them.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw GraphicsError(Format("The driver cannot make a texture of {0} x {1} pixels.", width_, height_));
  // New storage has undefined contents until it is cleared.
  Clear(Vector4(0.f));
}

void GlTexture::BindAsSource() const { glBindTexture(GL_TEXTURE_2D, colour_); }

void GlTexture::BindAsTarget() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

void GlTexture::Clear(const std::optional<Vector4>& colour) const {
  BindAsTarget();
  // glClear obeys the depth mask, which an earlier draw may have left off.
  glDepthMask(GL_TRUE);
  if (colour) glClearColor(colour->r, colour->g, colour->b, colour->a);
  glClear(GL_DEPTH_BUFFER_BIT | (colour ? GL_COLOR_BUFFER_BIT : 0));
}

void GlTexture::CopyFrom(const GlTexture& source) const {
  BindAsTarget();
  // BindAsTarget bound this framebuffer for both reading and drawing, so the read half is replaced
  // after it. Only colour is copied, scaled with the source's filter when the sizes differ.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer_);
  glBlitFramebuffer(0, 0, source.width_, source.height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, source.filter_);
}

Picture GlTexture::Read() const {
  // The wide type keeps the size product out of int. A 2 x 3 picture has rows of 8 bytes and 24
  // bytes in all; the flip below swaps rows 0 and 2 and leaves row 1.
  const std::ptrdiff_t row = std::ptrdiff_t{4} * width_;
  Picture picture{width_, height_, std::vector<std::uint8_t>(row * height_)};
  std::uint8_t* const pixels = picture.rgba.data();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // OpenGL gives the bottom row first.
  for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(pixels + top * row, pixels + (top + 1) * row, pixels + bottom * row);
  return picture;
}

}  // namespace platform::gles
