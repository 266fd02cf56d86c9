/*
 * Carries out the work of passes on the device. BeginCamera sets the target that Clear and Draw
 * use, so it has to come first, and EndCamera drops the temporary targets. Execute sends each
 * command to the Run overload for its type; blits look up their textures with Resolve and go
 * through a material's shader or a plain copy. Global values outlive both the buffer and the
 * camera, and reach every draw made here.
 */
#include "platform/pipeline/render_context.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <tuple>

#include "platform/scene/transform.h"

namespace platform {

void RenderContext::BeginCamera(const Camera& camera, const Texture& target) {
  camera_target_ = target.store()->OnDevice();
  globals_[PropertyIdOf("eyePosition")] = Vector4(camera.transform().position(), 1.f);
}

void RenderContext::EndCamera() { temporaries_.clear(); }

// Commands that ran before a failure keep their effect. The scopes still open are closed before
// the error is raised again, including any that an earlier buffer left open, so the profiler's
// nesting starts level for the next buffer.
void RenderContext::Execute(const CommandBuffer& buffer) {
  try {
    for (const Command& command : buffer.commands()) std::visit([this](const auto& typed) { Run(typed); }, command);
  } catch (const Error& error) {
    while (open_scopes_ > 0) Run(command::EndScope{});
    throw GraphicsError("The command buffer '" + buffer.name() + "' failed: " + error.what());
  }
}

void RenderContext::Clear(const std::optional<Vector4>& colour) { Graphics::Device()->Clear(camera_target_, colour); }

void RenderContext::Draw(const std::vector<CulledRenderer>& culled, const DrawSettings& settings,
                         const DrawFilter& filter) {
  // The list points into culled, which must therefore stay unchanged until the draws below are
  // done.
  sorted_.clear();
  for (const CulledRenderer& renderer : culled)
    if (filter.Passes(renderer) && IsPresent(renderer.material->shader)) sorted_.push_back(&renderer);
  // The address settles ties, as a stable sort would without its allocation.
  const auto key = [sign = settings.order == SortOrder::NearestFirst ? 1.f : -1.f](const CulledRenderer* renderer) {
    // The queue decides first, then the distance. For farthest first the sign is negative:
    // distances 2 and 5 become -2 and -5, so the one at 5 is drawn earlier.
    return std::tuple(renderer->material->queue, sign * renderer->distance, renderer);
  };
  std::sort(sorted_.begin(), sorted_.end(), [&](const auto* a, const auto* b) { return key(a) < key(b); });

  for (const CulledRenderer* renderer : sorted_) {
    Shader& shader = *renderer->material->shader;
    const auto pass = shader.FindPass(settings.tag);
    const DeviceId program = pass ? shader.OnDevice(*pass) : kNoDeviceId;
    if (program == kNoDeviceId) continue;
    Graphics::Device()->Draw({camera_target_, program, renderer->mesh->OnDevice(), kNoDeviceId, shader.passes()[*pass],
                              renderer->world_from_mesh, settings.clip_from_world, renderer->material->values,
                              globals_});
  }
}

void RenderContext::Run(const command::SetGlobal& set) { globals_[set.id] = set.value; }

void RenderContext::Run(const command::TakeTarget& take) {
  // The new store is taken while the map still holds any old one under this id, so the two are
  // never the same.
  temporaries_[take.id] = PixelStore::Take(take.descriptor, take.filter);
}

void RenderContext::Run(const command::ReleaseTarget& release) { temporaries_.erase(release.id); }

void RenderContext::Run(const command::Blit& blit) {
  const DeviceId source = Resolve(blit.source);
  const DeviceId destination = Resolve(blit.destination);
  // Comparing device ids also catches one store reached both by a temporary's id and by a direct
  // share.
  if (source == destination) throw ArgumentError("A blit cannot read the texture that it fills.");
  if (!IsPresent(blit.material) || !BlitThrough(*blit.material, source, destination))
    Graphics::Device()->Copy(source, destination);
}

void RenderContext::Run(const command::BeginScope& scope) {
  // Counted only after the device has opened it, so a scope that failed to open is not closed by
  // Execute.
  Graphics::Device()->BeginScope(scope.name);
  ++open_scopes_;
}

void RenderContext::Run(const command::EndScope&) {
  --open_scopes_;
  Graphics::Device()->EndScope();
}

DeviceId RenderContext::Resolve(const BlitTarget& target) const {
  const auto* id = std::get_if<PropertyId>(&target.where);
  if (!id) return std::get<std::shared_ptr<PixelStore>>(target.where)->OnDevice();
  const auto temporary = temporaries_.find(*id);
  if (temporary == temporaries_.end())
    throw InvalidOperationError("The temporary target '" + PropertyName(*id) + "' has not been taken.");
  return temporary->second->OnDevice();
}

bool RenderContext::BlitThrough(const Material& material, DeviceId source, DeviceId destination) {
  if (!IsPresent(material.shader)) return false;
  Shader& shader = *material.shader;
  const Matrix4x4 identity(1.f);
  // The quad spans -0.5 to 0.5; doubled, it reaches from -1 to 1 and covers the whole of clip
  // space in x and y.
  const Matrix4x4 fill = glm::scale(identity, Vector3(2.f));
  bool drawn = false;
  // Every pass with a program draws in turn over the same destination, each reading the same
  // source. If none has one, the result is false and the caller copies instead.
  for (std::size_t pass = 0; pass < shader.passes().size(); ++pass) {
    const DeviceId program = shader.OnDevice(pass);
    if (program == kNoDeviceId) continue;
    // Depth is neither tested nor written, so what the destination's depth buffer holds cannot
    // hide part of the quad.
    const DrawState state{.blend = shader.passes()[pass].blend, .test_depth = false, .write_depth = false};
    Graphics::Device()->Draw(
        {destination, program, blit_quad_.OnDevice(), source, state, fill, identity, material.values, globals_});
    drawn = true;
  }
  return drawn;
}

}  // namespace platform
