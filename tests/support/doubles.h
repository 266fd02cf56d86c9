// Test doubles of the host's service interfaces: a scripted content system, a recording code
// run time and app services with settable reachability. Each records what it was asked, in
// order, so tests can assert calls, arguments, threads and handles.
//
//   auto content = std::make_shared<tovra_test::FakeContentSystem>();
//   content->AddAsset("VersionData", record);
//   content->check_script.push_back(tovra_test::Scripted<platform::CatalogIdList>::Later());
//   platform::Content::SetSystem(content);
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/application.h"
#include "platform/assets/text_asset.h"
#include "platform/content/content_system.h"
#include "platform/core/log.h"
#include "platform/loop/operation.h"
#include "platform/runtime/code_runtime.h"

namespace tovra_test {

// One ordered record of events from several sources (doubles, log), safe from any thread.
class Journal {
 public:
  void Add(std::string entry);
  std::vector<std::string> entries() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> entries_;
};

// Writes every log line into a journal as "log:<level>:<text>".
class JournalSink : public platform::LogSink {
 public:
  explicit JournalSink(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
  void Write(const platform::LogEntry& entry) override;

 private:
  std::shared_ptr<Journal> journal_;
};

// How one content operation answers: at once with a value, from the store, not until the test
// completes it, or with an error (at once, or later from the test through the handle).
template <class T>
struct Scripted {
  enum class Mode { Now, Store, Later, FailNow };
  Mode mode = Mode::Now;
  T value{};
  std::exception_ptr error;

  static Scripted Now(T value) { return Scripted{Mode::Now, std::move(value), nullptr}; }
  static Scripted FromStore() { return Scripted{Mode::Store, T{}, nullptr}; }
  static Scripted Later() { return Scripted{Mode::Later, T{}, nullptr}; }
  static Scripted Fail(std::exception_ptr error) { return Scripted{Mode::FailNow, T{}, std::move(error)}; }
};

std::exception_ptr ContentFailure(const std::string& message);
platform::CatalogList EmptyCatalogs(std::size_t count);

// A content system whose operations answer from a small labelled store, unless the test has
// scripted the next answer of that kind. Every call is recorded, and the operation behind
// it is kept so that tests can complete a pending one.
class FakeContentSystem : public platform::ContentSystem {
 public:
  struct Call {
    std::string kind;               // "FindNewerCatalogs", "ApplyCatalogs", ...
    std::vector<std::string> keys;  // catalog ids, labels, or asset keys
  };

  // Scripted answers, taken front first; an empty queue answers from the store.
  std::deque<Scripted<platform::CatalogIdList>> check_script;
  std::deque<Scripted<platform::CatalogList>> update_script;
  std::deque<Scripted<platform::LocationList>> locations_script;
  std::deque<Scripted<platform::AssetList>> assets_script;
  std::deque<Scripted<std::shared_ptr<platform::Asset>>> asset_script;

  // Puts an asset into the store under `key`, with labels; found by key or by labels.
  void AddAsset(const std::string& key, std::shared_ptr<platform::Asset> asset, std::vector<std::string> labels = {});

  // Once set, every further call fails at once and every pending handle fails too.
  void FailEverything(const std::string& reason);

  platform::Task<platform::CatalogIdList> FindNewerCatalogs() override;
  platform::Task<platform::CatalogList> ApplyCatalogs(std::vector<std::string> ids) override;
  platform::Task<platform::LocationList> FindLocations(std::vector<std::string> labels) override;
  platform::Task<platform::AssetList> LoadAll(platform::LocationList locations) override;
  platform::Task<std::shared_ptr<platform::Asset>> LoadByKey(std::string key) override;

  const std::vector<Call>& calls() const noexcept { return calls_; }
  std::vector<std::string> CallKinds() const;

  // The operations, by kind, in order.
  std::vector<platform::AsyncOperation<platform::CatalogIdList>> checks;
  std::vector<platform::AsyncOperation<platform::CatalogList>> updates;
  std::vector<platform::AsyncOperation<platform::LocationList>> location_ops;
  std::vector<platform::AsyncOperation<platform::AssetList>> asset_list_ops;
  std::vector<platform::AsyncOperation<std::shared_ptr<platform::Asset>>> asset_ops;

  std::size_t pending() const;

 private:
  struct Stored {
    std::string key;
    std::shared_ptr<platform::Asset> asset;
    std::vector<std::string> labels;
  };

  template <class T>
  platform::AsyncOperation<T> Answer(std::deque<Scripted<T>>& script, std::vector<platform::AsyncOperation<T>>& given,
                                     const std::function<T()>& from_store);
  const Stored* FindStored(const std::string& key) const;

  std::vector<Stored> store_;
  std::vector<Call> calls_;
  std::vector<std::function<bool()>> pending_checks_;
  std::vector<std::function<void(std::exception_ptr)>> failers_;
  std::optional<std::string> fail_everything_;
};

// Makes a loaded code module with the given types.
std::shared_ptr<platform::runtime::CodeModule> MakeModule(std::string name,
                                                          std::vector<platform::runtime::CodeType> types);
// A type "Tovra.UI.Launcher" with one public static method "Run" that runs `run`.
platform::runtime::CodeType LauncherType(std::function<void()> run);
// A public method; `body` runs when it is invoked.
platform::runtime::CodeMethod Method(std::string name, bool is_static, int parameters, std::function<void()> body);

// A code run time that records every registration and module load (image, mode, thread)
// and answers from what the test configured.
class FakeCodeRuntime : public platform::runtime::CodeRuntime {
 public:
  struct Registration {
    std::string image;
    platform::runtime::MetadataMode mode;
    std::thread::id thread;
  };
  struct ModuleLoad {
    std::string image;
    std::thread::id thread;
  };

  explicit FakeCodeRuntime(std::shared_ptr<Journal> journal = nullptr) : journal_(std::move(journal)) {}

  // The result code for an image (by its text); others get OK.
  void SetCode(const std::string& image, platform::runtime::RegistrationResult code);
  // Registration of this image raises ModuleError.
  void FailRegistration(const std::string& image);
  // The module that an image loads as; images without one raise ModuleError (a bad image).
  void AddModule(const std::string& image, std::shared_ptr<platform::runtime::CodeModule> module);

  platform::runtime::RegistrationResult RegisterMetadata(std::span<const std::uint8_t> image,
                                                         platform::runtime::MetadataMode mode) override;
  std::shared_ptr<platform::runtime::CodeModule> LoadModule(std::span<const std::uint8_t> image) override;

  std::vector<Registration> registrations() const;
  std::vector<ModuleLoad> loads() const;

 private:
  void Note(const std::string& entry);

  mutable std::mutex mutex_;
  std::shared_ptr<Journal> journal_;
  std::map<std::string, platform::runtime::RegistrationResult> codes_;
  std::vector<std::string> failing_;
  std::map<std::string, std::shared_ptr<platform::runtime::CodeModule>> modules_;
  std::vector<Registration> registrations_;
  std::vector<ModuleLoad> loads_;
};

// App services with a settable platform name and reachability; OpenLink and Quit only go
// into the journal of effects ("OpenLink:<link>", "Quit:<code>").
class FakeAppServices : public platform::AppServices {
 public:
  explicit FakeAppServices(std::shared_ptr<Journal> journal = nullptr) : journal_(std::move(journal)) {}

  std::string platform_name = "Android";
  std::atomic<platform::NetworkReachability> reachability{platform::NetworkReachability::LocalNetwork};
  int screen_width = 1280;
  int screen_height = 720;

  std::string PlatformName() const override { return platform_name; }
  platform::NetworkReachability Reachability() const override;
  void OpenLink(const std::string& url) override;
  void Quit(int exit_code) override;
  int ScreenWidth() const override { return screen_width; }
  int ScreenHeight() const override { return screen_height; }

  std::vector<std::string> effects() const;

 private:
  void Effect(std::string entry);

  std::shared_ptr<Journal> journal_;
  mutable std::mutex mutex_;
  std::vector<std::string> effects_;
};

// A text asset whose content is `text`.
std::shared_ptr<platform::TextAsset> MakeTextAsset(const std::string& name, const std::string& text);

}  // namespace tovra_test
