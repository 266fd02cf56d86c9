#include "support/doubles.h"

#include <algorithm>

#include "platform/core/errors.h"
#include "platform/storage/type_registry.h"

namespace tovra_test {

void Journal::Add(std::string entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(std::move(entry));
}

std::vector<std::string> Journal::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

void Journal::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void JournalSink::Write(const platform::LogEntry& entry) {
  journal_->Add("log:" + std::string(platform::LogLevelName(entry.level)) + ":" + entry.text);
}

std::exception_ptr ContentFailure(const std::string& message) {
  return std::make_exception_ptr(platform::ContentError(message));
}

// ---- content system ----

void FakeContentSystem::AddAsset(const std::string& key, std::shared_ptr<platform::Asset> asset,
                                 std::vector<std::string> labels) {
  store_.push_back(Stored{key, std::move(asset), std::move(labels)});
}

void FakeContentSystem::FailEverything(const std::string& reason) {
  fail_everything_ = reason;
  // Failing resumes awaiting routines, which may call again: work on a copy.
  const auto failers = failers_;
  for (const auto& fail : failers) fail(ContentFailure(reason));
}

template <class T>
platform::AsyncOperation<T> FakeContentSystem::Answer(std::deque<Scripted<T>>& script,
                                                      std::vector<platform::AsyncOperation<T>>& given,
                                                      const std::function<T()>& from_store) {
  platform::AsyncOperation<T> op;
  given.push_back(op);
  released_checks_.push_back([op] { return op.released(); });
  pending_checks_.push_back([op] { return !op.done(); });
  failers_.push_back([op](std::exception_ptr error) mutable {
    if (!op.done()) op.Fail(std::move(error));
  });
  if (fail_everything_) {
    op.Fail(ContentFailure(*fail_everything_));
    return op;
  }
  if (!script.empty()) {
    Scripted<T> answer = std::move(script.front());
    script.pop_front();
    switch (answer.mode) {
      case Scripted<T>::Mode::Now:
        op.Succeed(std::move(answer.value));
        return op;
      case Scripted<T>::Mode::Later:
        return op;
      case Scripted<T>::Mode::FailNow:
        op.Fail(answer.error);
        return op;
      case Scripted<T>::Mode::Store:
        break;
    }
  }
  std::optional<T> value;
  std::exception_ptr error;
  try {
    value.emplace(from_store());
  } catch (...) {
    error = std::current_exception();
  }
  if (error)
    op.Fail(error);
  else
    op.Succeed(std::move(*value));
  return op;
}

const FakeContentSystem::Stored* FakeContentSystem::FindStored(const std::string& key) const {
  for (const auto& stored : store_)
    if (stored.key == key) return &stored;
  return nullptr;
}

platform::AsyncOperation<platform::CatalogIdList> FakeContentSystem::CheckForCatalogUpdates(bool auto_release_handle) {
  Call call;
  call.kind = "CheckForCatalogUpdates";
  call.auto_release_handle = auto_release_handle;
  calls_.push_back(call);
  return Answer<platform::CatalogIdList>(check_script, checks,
                                         [] { return platform::CatalogIdList(std::vector<std::string>{}); });
}

platform::AsyncOperation<platform::LocatorList> FakeContentSystem::UpdateCatalogs(
    const std::vector<std::string>& catalogs, bool auto_release_handle, bool auto_clean_bundle_cache) {
  Call call;
  call.kind = "UpdateCatalogs";
  call.keys = catalogs;
  call.auto_release_handle = auto_release_handle;
  call.auto_clean_bundle_cache = auto_clean_bundle_cache;
  calls_.push_back(call);
  return Answer<platform::LocatorList>(update_script, updates, [catalogs] {
    std::vector<std::shared_ptr<const platform::ResourceLocator>> locators;
    for (const auto& id : catalogs)
      locators.push_back(std::make_shared<platform::ResourceLocator>(platform::ResourceLocator{id}));
    return platform::LocatorList(std::move(locators));
  });
}

platform::AsyncOperation<platform::LocationList> FakeContentSystem::LoadResourceLocations(
    const std::vector<std::string>& keys, platform::MergeMode mode, const platform::TypeInfo* type) {
  Call call;
  call.kind = "LoadResourceLocations";
  call.keys = keys;
  call.mode = mode;
  call.type = type;
  calls_.push_back(call);
  return Answer<platform::LocationList>(locations_script, location_ops, [this, keys, mode, type] {
    platform::LocationList found;
    for (const auto& stored : store_) {
      auto carries = [&](const std::string& key) {
        return key == stored.key || std::find(stored.labels.begin(), stored.labels.end(), key) != stored.labels.end();
      };
      const bool match = mode == platform::MergeMode::Intersection ? std::all_of(keys.begin(), keys.end(), carries)
                                                                   : std::any_of(keys.begin(), keys.end(), carries);
      if (!match || (type && !type->is_instance(*stored.asset))) continue;
      const platform::TypeInfo* stored_type = platform::TypeRegistry::Global().TypeOf(*stored.asset);
      found.push_back(std::make_shared<platform::ResourceLocation>(
          platform::ResourceLocation{stored.key, stored.key, stored_type ? stored_type->name : "", stored.labels}));
    }
    return found;
  });
}

platform::AsyncOperation<platform::AssetList> FakeContentSystem::LoadAssets(
    const platform::LocationList& locations, const platform::TypeInfo& type,
    std::function<void(const std::shared_ptr<platform::Asset>&)> each) {
  Call call;
  call.kind = "LoadAssets";
  call.type = &type;
  call.has_callback = static_cast<bool>(each);
  call.locations = locations;
  calls_.push_back(call);
  return Answer<platform::AssetList>(assets_script, asset_list_ops, [this, locations, &type] {
    platform::AssetList assets;
    for (const auto& location : locations) {
      const Stored* stored = location ? FindStored(location->primary_key) : nullptr;
      if (!stored)
        throw platform::ContentError("No asset at location '" + (location ? location->primary_key : "") + "'.");
      if (!type.is_instance(*stored->asset))
        throw platform::ContentError("The asset at '" + stored->key + "' is not a " + type.name + ".");
      assets.push_back(stored->asset);
    }
    return assets;
  });
}

platform::AsyncOperation<std::shared_ptr<platform::Asset>> FakeContentSystem::LoadAsset(
    const std::string& key, const platform::TypeInfo& type) {
  Call call;
  call.kind = "LoadAsset";
  call.keys = {key};
  call.type = &type;
  calls_.push_back(call);
  return Answer<std::shared_ptr<platform::Asset>>(asset_script, asset_ops, [this, key, &type] {
    const Stored* stored = FindStored(key);
    return stored && type.is_instance(*stored->asset) ? stored->asset : std::shared_ptr<platform::Asset>();
  });
}

std::vector<std::string> FakeContentSystem::CallKinds() const {
  std::vector<std::string> kinds;
  for (const auto& call : calls_) kinds.push_back(call.kind);
  return kinds;
}

std::size_t FakeContentSystem::handles_released() const {
  return static_cast<std::size_t>(
      std::count_if(released_checks_.begin(), released_checks_.end(), [](const auto& released) { return released(); }));
}

std::size_t FakeContentSystem::pending() const {
  return static_cast<std::size_t>(
      std::count_if(pending_checks_.begin(), pending_checks_.end(), [](const auto& pending) { return pending(); }));
}

// ---- code run time ----

std::shared_ptr<platform::runtime::CodeModule> MakeModule(std::string name,
                                                          std::vector<platform::runtime::CodeType> types) {
  return std::make_shared<platform::runtime::CodeModule>(std::move(name), std::move(types));
}

platform::runtime::CodeMethod Method(std::string name, bool is_static, int parameters, std::function<void()> body) {
  return platform::runtime::CodeMethod(std::move(name), is_static, parameters, std::move(body));
}

platform::runtime::CodeType LauncherType(std::function<void()> run) {
  return platform::runtime::CodeType("Tovra.UI.Launcher", {Method("Run", true, 0, std::move(run))});
}

void FakeCodeRuntime::Note(const std::string& entry) {
  if (journal_) journal_->Add(entry);
}

void FakeCodeRuntime::SetCode(const std::string& image, platform::runtime::RegistrationResult code) {
  std::lock_guard lock(mutex_);
  codes_[image] = code;
}

void FakeCodeRuntime::FailRegistration(const std::string& image) {
  std::lock_guard lock(mutex_);
  failing_.push_back(image);
}

void FakeCodeRuntime::AddModule(const std::string& image, std::shared_ptr<platform::runtime::CodeModule> module) {
  std::lock_guard lock(mutex_);
  modules_[image] = std::move(module);
}

platform::runtime::RegistrationResult FakeCodeRuntime::RegisterMetadata(std::span<const std::uint8_t> bytes,
                                                                        platform::runtime::MetadataMode mode) {
  const std::string image(bytes.begin(), bytes.end());
  Note("register:" + image);
  platform::runtime::RegistrationResult code = platform::runtime::RegistrationResult::OK;
  bool fail = false;
  {
    std::lock_guard lock(mutex_);
    registrations_.push_back(Registration{image, mode, std::this_thread::get_id()});
    fail = std::find(failing_.begin(), failing_.end(), image) != failing_.end();
    if (auto it = codes_.find(image); it != codes_.end()) code = it->second;
  }
  if (fail) throw platform::ModuleError("Metadata image '" + image + "' cannot be registered.");
  Note("registered:" + image);
  return code;
}

std::shared_ptr<platform::runtime::CodeModule> FakeCodeRuntime::LoadModule(std::span<const std::uint8_t> bytes) {
  const std::string image(bytes.begin(), bytes.end());
  Note("load:" + image);
  std::lock_guard lock(mutex_);
  loads_.push_back(ModuleLoad{image, std::this_thread::get_id()});
  auto it = modules_.find(image);
  if (it == modules_.end()) throw platform::ModuleError("Bad module image '" + image + "'.");
  return it->second;
}

std::vector<FakeCodeRuntime::Registration> FakeCodeRuntime::registrations() const {
  std::lock_guard lock(mutex_);
  return registrations_;
}

std::vector<FakeCodeRuntime::ModuleLoad> FakeCodeRuntime::loads() const {
  std::lock_guard lock(mutex_);
  return loads_;
}

// ---- app services ----

platform::NetworkReachability FakeAppServices::Reachability() const {
  ++reads_;
  return reachability.load();
}

void FakeAppServices::Effect(std::string entry) {
  if (journal_) journal_->Add(entry);
  std::lock_guard lock(mutex_);
  effects_.push_back(std::move(entry));
}

void FakeAppServices::OpenLink(const std::string& url) { Effect("OpenLink:" + url); }

void FakeAppServices::Quit(int exit_code) { Effect("Quit:" + std::to_string(exit_code)); }

std::vector<std::string> FakeAppServices::effects() const {
  std::lock_guard lock(mutex_);
  return effects_;
}

std::shared_ptr<platform::TextAsset> MakeTextAsset(const std::string& name, const std::string& text) {
  return std::make_shared<platform::TextAsset>(name, text);
}

}  // namespace tovra_test
