// Shows a furry object, then a popup over a blurred snapshot of it. The two render features are
// listed in the app's pipeline asset, so only the blur has to be asked for.
#include "platform/content/content_system.h"
#include "platform/core/log.h"
#include "platform/loop/awaitables.h"
#include "platform/scene/scene_asset.h"
#include "platform/scene/world.h"
#include "render/ui_blur_mgr.h"
#include "steps.h"

using namespace platform;
using Tovra::UI::UIBlurMask;
using Tovra::UI::UIBlurMgr;

Task<> sample::ShowFurAndBlur() {
  World& world = *World::Current();
  world.LoadScene(*co_await Content::Load<SceneAsset>("Render/FurScene"));
  Log::Info("A furball stands in front of the camera.");
  co_await Delay(200);

  const Ref<SceneObject> popup = world.Find("Popup");
  UIBlurMgr::Instance().Init();
  UIBlurMgr::Instance().BlurUIMask(popup->FindComponent<UIBlurMask>());
  co_await WaitUntil([] { return UIBlurMgr::Instance().UIBlurMaskList()->empty(); });
  Log::Info("The popup has its blurred snapshot.");

  // The snapshot stays as it is, so nothing needs drawing behind the popup.
  const Ref<SceneObject> stage = world.Find("FurStage");
  stage->SetActive(false);
  popup->SetActive(true);
  co_await Delay(800);
  popup->SetActive(false);
}
