/*
 * Keeps textures, meshes and programs in one table under numeric ids and turns device calls into
 * OpenGL ES calls on them. Work starts with UseContext, which creates the context on first use and
 * makes it current; the destructor and Release only try to make an existing one current. A draw
 * binds target and source, sets the state, loads the program's values and then draws the mesh.
 */
#include "platform/gles/gles_device.h"

#include <cstring>
#include <unordered_map>
#include <utility>
#include <variant>

#include "platform/gles/egl_context.h"
#include "platform/gles/gl_mesh.h"
#include "platform/gles/gl_program.h"
#include "platform/gles/gl_texture.h"

namespace platform {

namespace {

using gles::GlMesh;
using gles::GlProgram;
using gles::GlTexture;

// The markers that profilers show, which are an extension.
struct DebugGroups {
  static constexpr GLenum kFromApplication = 0x824A;

  // Needs a current context, since it asks the driver for its extensions. Without the extension
  // both pointers stay null, which BeginScope and EndScope test for.
  DebugGroups() {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!extensions || !std::strstr(extensions, "GL_KHR_debug")) return;
    push = reinterpret_cast<decltype(push)>(eglGetProcAddress("glPushDebugGroupKHR"));
    pop = reinterpret_cast<decltype(pop)>(eglGetProcAddress("glPopDebugGroupKHR"));
  }

  void (*push)(GLenum source, GLuint id, GLsizei length, const GLchar* name) = nullptr;
  void (*pop)() = nullptr;
};

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

// Sets all of this state on each draw, so nothing carries over from the one before. With blending
// on, a layer of alpha 0.5 over alpha 1 stores 0.5 + 1 * 0.5 = 1.
void ApplyState(const DrawCall& call) {
  Switch(GL_BLEND, call.state.blend);
  // What is opaque stays so under a blended layer.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // With the test off altogether, no depth would be written either.
  Switch(GL_DEPTH_TEST, call.state.test_depth || call.state.write_depth);
  // A draw that writes depth without testing it passes everywhere. With the test, equal depth
  // passes too, so the same surface can be drawn again over itself.
  glDepthFunc(call.state.test_depth ? GL_LEQUAL : GL_ALWAYS);
  glDepthMask(call.state.write_depth);
  Switch(GL_CULL_FACE, !call.state.two_sided);
  // A mirroring scale turns the triangles round.
  glFrontFace(glm::determinant(glm::mat3(call.world_from_mesh)) < 0 ? GL_CW : GL_CCW);
}

class GlesDevice final : public GraphicsDevice {
 public:
  // The objects are deleted before the context, and must be deleted in it.
  ~GlesDevice() override {
    // Leaves the context current for the members, which are destroyed after this body.
    // glDeleteSync ignores null, so a device that never ended a frame is fine.
    if (context_ && context_->MakeCurrent()) glDeleteSync(previous_frame_);
  }

  DeviceId MakeTexture(const TextureDescriptor& descriptor, TextureFilter filter) override {
    return Make<GlTexture>(descriptor, filter);
  }
  DeviceId MakeMesh(const Geometry& geometry) override { return Make<GlMesh>(geometry); }
  DeviceId MakeProgram(const std::string& vertex, const std::string& fragment) override {
    return Make<GlProgram>(vertex, fragment);
  }
  void Release(DeviceId id) noexcept override {
    // Erasing runs the object's destructor, hence the context first. It never creates a context,
    // and an unknown id erases nothing.
    if (context_ && context_->MakeCurrent()) objects_.erase(id);
  }

  void Clear(DeviceId target, const std::optional<Vector4>& colour) override {
    UseContext();
    Get<GlTexture>(target).Clear(colour);
  }

  void Draw(const DrawCall& call) override {
    UseContext();
    Get<GlTexture>(call.target).BindAsTarget();
    // Without a source, texture 0 replaces whatever an earlier draw or a newly made texture left
    // bound.
    call.source == kNoDeviceId ? glBindTexture(GL_TEXTURE_2D, 0) : Get<GlTexture>(call.source).BindAsSource();
    ApplyState(call);
    Get<GlProgram>(call.program).Use(call);
    Get<GlMesh>(call.mesh).Draw();
  }

  void Copy(DeviceId source, DeviceId target) override {
    UseContext();
    Get<GlTexture>(target).CopyFrom(Get<GlTexture>(source));
  }

  Picture Read(DeviceId texture) override {
    UseContext();
    return Get<GlTexture>(texture).Read();
  }

  void BeginScope(const std::string& name) override {
    UseContext();
    // The length -1 says that the name ends with a zero byte.
    if (groups_->push) groups_->push(DebugGroups::kFromApplication, 0, -1, name.c_str());
  }

  void EndScope() override {
    UseContext();
    if (groups_->pop) groups_->pop();
  }

  // Stands in for a window's swap: the driver works on this frame while the app prepares the next,
  // but never falls further behind than that.
  void EndFrame() override {
    constexpr GLuint64 kPatienceNanoseconds = 1'000'000'000;
    UseContext();
    // Stores this frame's fence and takes out the last one: frame 1 waits for nothing, frame 2 for
    // the fence of frame 1, frame 3 for that of frame 2.
    const GLsync waited_for = std::exchange(previous_frame_, glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    // Sends the new fence to the driver, as the wait below is not asked to flush. That wait gives
    // up after a second.
    glFlush();
    if (waited_for) glClientWaitSync(waited_for, 0, kPatienceNanoseconds);
    glDeleteSync(waited_for);
  }

 private:
  void UseContext() {
    if (!context_) context_.emplace();
    if (!context_->MakeCurrent()) throw GraphicsError("The OpenGL ES context is lost or in use on another thread.");
    if (!groups_) groups_.emplace();
  }

  template <class T, class... Args>
  DeviceId Make(const Args&... args) {
    UseContext();
    // Builds the object in place inside the variant, because textures and programs can't be copied
    // or moved. If its constructor raises, no entry is added and the id is merely skipped.
    objects_.try_emplace(++last_id_, std::in_place_type<T>, args...);
    return last_id_;
  }

  template <class T>
  const T& Get(DeviceId id) const {
    // An unknown id raises std::out_of_range, and an id of another kind std::bad_variant_access.
    return std::get<T>(objects_.at(id));
  }

  // Declared before objects_, because members are destroyed in reverse order and the context must
  // go last.
  std::optional<gles::EglContext> context_;
  std::optional<DebugGroups> groups_;
  std::unordered_map<DeviceId, std::variant<GlTexture, GlMesh, GlProgram>> objects_;
  DeviceId last_id_ = kNoDeviceId;
  GLsync previous_frame_ = nullptr;
};

}  // namespace

std::shared_ptr<GraphicsDevice> MakeGlesDevice() { return std::make_shared<GlesDevice>(); }

}  // namespace platform
