#include "bootstrap/main.h"

#include <functional>
#include <vector>

#include "bootstrap/version_data.h"
#include "platform/app/application.h"
#include "platform/assets/text_asset.h"
#include "platform/content/content_system.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/loop/awaitables.h"
#include "platform/storage/type_registry.h"

using platform::Log;

TOVRA_REGISTER_TYPE(Main, "Main");

platform::Ref<Main> Main::Instance;
std::shared_ptr<platform::runtime::CodeModule> Main::_hotUpdateAss;

namespace {

using TextAssetList = std::vector<std::shared_ptr<platform::TextAsset>>;

std::string LabelText(const std::vector<std::string>& labels) {
  std::string text;
  for (const auto& label : labels) text += (text.empty() ? "\"" : ", \"") + label + "\"";
  return text;
}

}  // namespace

void Main::OnCreate() {
  Log::Info("Running on platform: " + platform::Application::platform_name());
  Instance = platform::Shared(*this);
}

void Main::OnDestroy() {
  // Cleared even when another Main has become Instance since.
  Instance.reset();
}

void Main::OnFirstFrame() { platform::Forget(RunStartupSequence(platform::Shared(*this))); }

platform::Task<> Main::RunStartupSequence(std::shared_ptr<Main> self) {
  self->loadingUI->SetActive(true);
  self->process("检查网络中..", 0);

  while (platform::Application::reachability() == platform::NetworkReachability::NotReachable) {
    // One stateless test serves every wait.
    static const auto network_reachable = [] {
      return platform::Application::reachability() != platform::NetworkReachability::NotReachable;
    };
    co_await platform::WaitUntil(network_reachable);
    Log::Info("Waiting for network");
    co_await platform::Delay(500);
  }

  self->process("资源加载中..", 10);
  co_await self->UpdateCatalog();

  self->process("资源加载中..", 20);
  co_await Tovra::Data::VersionData::Load();

  if (Tovra::Data::VersionData::NeedUpdateApp()) {
    // The loading screen stays up behind the prompt; the prompt's actions end the app.
    self->updateUI->SetActive(true);
    co_return;
  }

  co_await self->LoadMetadataForAOTAssemblies();
  co_await self->LoadDataForHotAssemblies();

  self->process("启动应用..", 100);

  if (!_hotUpdateAss) throw platform::NullReferenceError("No application-logic module has been loaded.");
  const platform::runtime::CodeType* launcher = _hotUpdateAss->FindType("Tovra.UI.Launcher");
  if (!launcher) co_return;
  const platform::runtime::CodeMethod* run = launcher->FindMethod("Run");
  if (!run) co_return;
  // Called, not awaited: whatever Run leaves running goes on by itself.
  run->Invoke();
}

void Main::OnClickQuit() {
  updateUI->SetActive(false);
  platform::Application::Quit(0);
}

void Main::OpenUrl() {
  updateUI->SetActive(false);
  Log::Info("OpenUrl: " + platform::ToText(Tovra::Data::VersionData::AppUrl()));
  platform::Application::OpenLink(Tovra::Data::VersionData::AppUrl().value_or(std::string()));
  platform::Application::Quit(0);
}

platform::Task<> Main::UpdateCatalog() {
  Log::Info("Checking for catalog updates.");
  const platform::CatalogIdList catalogs = co_await platform::Content::System().FindNewerCatalogs();
  if (!catalogs || catalogs->size() < 1) {
    Log::Info("No catalogs to update.");
    co_return;
  }
  Log::Info("Found " + std::to_string(catalogs->size()) + " catalogs to update.");

  const platform::CatalogList updated = co_await platform::Content::System().ApplyCatalogs(*catalogs);
  if (!updated)
    throw platform::NullReferenceError("The catalog update of " + std::to_string(catalogs->size()) +
                                       " catalogs yielded no list of updated catalogs.");
  if (updated->size() >= 1)
    Log::Info("Catalogs updated successfully.");
  else
    Log::Error("Failed to update catalogs.");
}

platform::Task<> Main::LoadMetadataForAOTAssemblies() {
  const std::vector<std::string> labels{"AotDlls", platform::Application::platform_name()};
  const platform::LocationList locations = co_await platform::Content::System().FindLocations(labels);
  const TextAssetList assets = co_await platform::Content::LoadAll<platform::TextAsset>(locations);
  // Written here, then only read by the worker until this routine resumes.
  const auto commonAssets = std::make_shared<const TextAssetList>(assets);
  process("程序加载中..", 30);

  // The work is a named function, not a lambda temporary inside the co_await: g++ 12
  // destroys such a temporary twice when the await raises.
  std::function<void()> registration = [commonAssets] {
    // One after another in a single worker step, never in parallel.
    for (std::size_t i = 0; i < commonAssets->size(); ++i) {
      const auto& asset = (*commonAssets)[i];
      if (!asset)
        throw platform::NullReferenceError("AotDlls asset " + std::to_string(i) + " of the loaded list is none.");
      const auto mode = platform::runtime::MetadataMode::SuperSet;
      const auto result = platform::runtime::Runtime::Current().RegisterMetadata(asset->bytes(), mode);
      // The result is only reported: whatever it is, it lets the next image be registered.
      Log::Info(platform::Format("RegisterMetadata: {0}, mode {1}, result {2}", asset->name(), mode, result));
    }
  };
  co_await platform::RunOnWorker(std::move(registration));

  process("程序加载中..", 50);
}

platform::Task<> Main::LoadDataForHotAssemblies() {
  const std::vector<std::string> labels{"HotDlls", platform::Application::platform_name()};
  const platform::LocationList locations = co_await platform::Content::System().FindLocations(labels);
  process("程序加载中..", 60);
  const TextAssetList assets = co_await platform::Content::LoadAll<platform::TextAsset>(locations);
  const auto commonAssets = std::make_shared<const TextAssetList>(assets);
  const std::string label_text = LabelText(labels);

  std::function<void()> load = [commonAssets, label_text] {
    // Only the first asset in the content system's order is the application logic.
    if (commonAssets->empty())
      throw platform::IndexOutOfRangeError(
          "There is no application-logic module to load: no asset carries the labels " + label_text + ".");
    const auto& first = (*commonAssets)[0];
    if (!first) throw platform::NullReferenceError("The first HotDlls asset of the loaded list is none.");
    try {
      _hotUpdateAss = platform::runtime::Runtime::Current().LoadModule(first->bytes());
    } catch (const platform::ModuleError& error) {
      // The run time sees only bytes, so it cannot say which asset is at fault.
      throw platform::ModuleError("The asset '" + first->name() + "' cannot be loaded as a code module. " +
                                  error.what());
    }
  };
  co_await platform::RunOnWorker(std::move(load));

  process("程序加载中..", 70);
}

void Main::process(const std::string& desc, float percent) {
  descText->set_text(desc);
  progressText->set_text(platform::FloatToText(percent) + "%");
  progressBar->set_value(percent / 100.f);
}

void Main::Process(const std::string& desc, float percent) {
  const platform::Ref<Main> main = Instance;
  const double rounded = platform::RoundHalfEven(static_cast<double>(percent) * 100.0) / 100.0;
  const float shown = static_cast<float>(rounded) * 100.f;
  // No presence test: without a live Main the checked access raises NullReferenceError.
  main->process(desc, shown);
}

void Main::Hide() {
  if (!platform::IsPresent(Instance)) {
    Log::Error("Main.Instance doesn't exist!");
    return;
  }
  Instance->loadingUI->SetActive(false);
}

void Main::Describe(platform::TypeBuilder<Main>& type) {
  type.Field("descText", &Main::descText)
      .Field("progressText", &Main::progressText)
      .Field("progressBar", &Main::progressBar)
      .Field("loadingUI", &Main::loadingUI)
      .Field("updateUI", &Main::updateUI)
      .Method("OpenUrl", &Main::OpenUrl)
      .Method("OnClickQuit", &Main::OnClickQuit);
}
