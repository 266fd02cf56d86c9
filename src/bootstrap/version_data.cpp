#include "bootstrap/version_data.h"

#include "platform/assets/asset_menu.h"
#include "platform/assets/resources.h"
#include "platform/content/content_system.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/storage/type_registry.h"

namespace Tovra::Data {

namespace {

constexpr const char* kVersionKey = "VersionData";

}  // namespace

std::shared_ptr<VersionData> VersionData::remote_;
std::shared_ptr<VersionData> VersionData::local_;

std::string VersionData::ToString() const {
  return platform::Format("v.{0}.{1}.{2}", AppVersion, ContentVersion, AssetVersion);
}

std::shared_ptr<VersionData> VersionData::Remote() { return remote_; }

std::shared_ptr<VersionData> VersionData::Local() { return local_; }

platform::Task<> VersionData::Load() {
  remote_ = co_await platform::Content::Load<VersionData>(kVersionKey);
  platform::Log::Info("VersionData Remote: " + (remote_ ? remote_->ToString() : std::string()));

  local_ = platform::Resources::Load<VersionData>(kVersionKey);
  platform::Log::Info("VersionData Local: " + (local_ ? local_->ToString() : std::string()));
}

bool VersionData::NeedUpdateApp() {
  const auto remote = remote_;
  const auto local = local_;
  if (!remote)
    throw platform::NullReferenceError("VersionData.Remote is none: no remote version record has been loaded.");
  if (!local) throw platform::NullReferenceError("VersionData.Local is none: the app has no built-in version record.");
  return remote->AppVersion > local->AppVersion;
}

std::optional<std::string> VersionData::AppUrl() {
  const auto remote = remote_;
  if (!remote)
    throw platform::NullReferenceError(
        "VersionData.Remote is none: there is no remote record to take the update link from.");
  // One link for every platform: the published record's Android link.
  return remote->AndroidUrl;
}

void VersionData::Describe(platform::TypeBuilder<VersionData>& type) {
  type.Field("AppVersion", &VersionData::AppVersion)
      .Field("ContentVersion", &VersionData::ContentVersion)
      .Field("AssetVersion", &VersionData::AssetVersion)
      .Field("iOSUrl", &VersionData::iOSUrl)
      .Field("AndroidUrl", &VersionData::AndroidUrl);
}

}  // namespace Tovra::Data

TOVRA_REGISTER_TYPE(Tovra::Data::VersionData, "Tovra.Data.VersionData");
TOVRA_REGISTER_ASSET_MENU("Tovra/Version", "VersionData", 0, "Tovra.Data.VersionData");
