/*
 * Keeps two process-wide settings, the installed device and the active pipeline asset; reading the
 * device throws while none is installed, whereas an absent asset is handed back as it is.
 */
#include "platform/pipeline/graphics.h"

#include "platform/core/service_slot.h"

namespace platform {

namespace {

ServiceSlot<GraphicsDevice> g_device;
Ref<Asset> g_pipeline;

}  // namespace

std::shared_ptr<GraphicsDevice> Graphics::Device() {
  if (auto device = g_device.Get()) return device;
  throw GraphicsError("No graphics device is installed, so nothing can be drawn.");
}

void Graphics::SetDevice(std::shared_ptr<GraphicsDevice> device) { g_device.Set(std::move(device)); }

Ref<Asset> Graphics::ActivePipeline() { return g_pipeline; }

void Graphics::SetActivePipeline(Ref<Asset> asset) { g_pipeline = std::move(asset); }

}  // namespace platform
