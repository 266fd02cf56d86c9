// Tovra::Data::VersionData: the version record asset (app, content and asset version numbers
// and the update links). The statics hold the record published in the remote content and
// the one built into the app, and tell whether the installed app is too old.
//
//   co_await Tovra::Data::VersionData::Load();
//   if (Tovra::Data::VersionData::NeedUpdateApp()) ShowPrompt();
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/assets/asset.h"
#include "platform/loop/task.h"

namespace Tovra::Data {

class VersionData : public platform::Asset {
 public:
  VersionData() = default;

  std::int32_t AppVersion = 0;
  std::int32_t ContentVersion = 0;
  std::int32_t AssetVersion = 0;
  std::optional<std::string> iOSUrl;
  std::optional<std::string> AndroidUrl;

  // "v.<app>.<content>.<asset>".
  std::string ToString() const override;

  // The record loaded from the remote content, or none.
  static std::shared_ptr<VersionData> Remote();
  // The record built into the app, or none.
  static std::shared_ptr<VersionData> Local();

  // Loads the remote record (content key "VersionData"), then the built-in one (resource
  // "VersionData"), and replaces both statics. The call never raises; a failed remote load
  // leaves both statics as they were and surfaces where the task is awaited.
  static platform::Task<> Load();

  // True when the remote AppVersion is greater than the local one. Raises
  // NullReferenceError when either record is missing.
  static bool NeedUpdateApp();
  // The update link: the remote record's AndroidUrl on every platform. Raises
  // NullReferenceError when there is no remote record.
  static std::optional<std::string> AppUrl();

  static void Describe(platform::TypeBuilder<VersionData>& type);

 private:
  friend struct VersionDataTestAccess;

  static std::shared_ptr<VersionData> remote_;
  static std::shared_ptr<VersionData> local_;
};

}  // namespace Tovra::Data
