/*
 * Stands in for the content system, the code run time and the app services, recording what is
 * asked of each and answering from what the test has set up. Content requests all pass through
 * Answer, which picks a blanket failure, a scripted answer or the small in-memory store, in that
 * order. The code run time and the app services can also write to a shared journal, which puts
 * their entries in one sequence with the log lines from JournalSink. The journal and the records
 * of those two are guarded by mutexes; the content system takes no lock.
 */
#include "support/doubles.h"

#include <algorithm>

#include "platform/content/catalog.h"
#include "platform/core/errors.h"

namespace tovra_test {

void Journal::Add(std::string entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(std::move(entry));
}

std::vector<std::string> Journal::entries() const {
  std::lock_guard lock(mutex_);
  // Returns a copy made under the lock, so the caller can read it while other threads go on
  // adding.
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

namespace {

// The operation is taken by value so that it lives in the coroutine's frame for as long as the
// task awaits it.
template <class T>
platform::Task<T> AsTask(platform::AsyncOperation<T> operation) {
  co_return co_await operation;
}

}  // namespace

platform::CatalogList EmptyCatalogs(std::size_t count) {
  const auto catalog = std::make_shared<const platform::Catalog>(platform::Catalog::Parse(R"({"entries": []})", ""));
  // All the entries point to one and the same empty catalog: a count of 3 gives three equal
  // pointers.
  return std::vector(count, catalog);
}

void FakeContentSystem::AddAsset(const std::string& key, std::shared_ptr<platform::Asset> asset,
                                 std::vector<std::string> labels) {
  store_.push_back(Stored{key, std::move(asset), std::move(labels)});
}

void FakeContentSystem::FailEverything(const std::string& reason) {
  // Set before the open operations are failed, so a routine resumed by its failure that calls
  // again is refused at once.
  fail_everything_ = reason;
  // Failing resumes awaiting routines, which may call again: work on a copy.
  const auto failers = failers_;
  for (const auto& fail : failers) fail(ContentFailure(reason));
}

// Makes the operation behind one request and settles it, unless the script says Later. The
// operation is kept in `given` either way, and a Later one stays open until the test completes it
// there or FailEverything ends it.
template <class T>
platform::AsyncOperation<T> FakeContentSystem::Answer(std::deque<Scripted<T>>& script,
                                                      std::vector<platform::AsyncOperation<T>>& given,
                                                      const std::function<T()>& from_store) {
  platform::AsyncOperation<T> op;
  given.push_back(op);
  pending_checks_.push_back([op] { return !op.done(); });
  failers_.push_back([op](std::exception_ptr error) mutable {
    // An operation may have been settled since it was recorded, and must not be completed twice.
    if (!op.done()) op.Fail(std::move(error));
  });
  // Checked ahead of the script, so a blanket failure uses up no scripted answers.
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
        // Leaves the switch for the store lookup below, having used up one slot. A script of Store
        // then FailNow lets the first call through and fails the second.
        break;
    }
  }
  std::optional<T> value;
  std::exception_ptr error;
  // An exception from the lookup becomes the operation's failure, so the caller meets it when
  // awaiting and not at the call. Succeed stays outside the try, so that only the lookup's own
  // errors are caught.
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

// With two assets under one key the first one added is found. The pointer leads into store_, so
// adding an asset can invalidate it.
const FakeContentSystem::Stored* FakeContentSystem::FindStored(const std::string& key) const {
  for (const auto& stored : store_)
    if (stored.key == key) return &stored;
  return nullptr;
}

platform::Task<platform::CatalogIdList> FakeContentSystem::FindNewerCatalogs() {
  calls_.push_back({"FindNewerCatalogs", {}});
  return AsTask(Answer<platform::CatalogIdList>(check_script, checks, [] { return std::vector<std::string>(); }));
}

platform::Task<platform::CatalogList> FakeContentSystem::ApplyCatalogs(std::vector<std::string> ids) {
  calls_.push_back({"ApplyCatalogs", ids});
  return AsTask(Answer<platform::CatalogList>(update_script, updates, [&] { return EmptyCatalogs(ids.size()); }));
}

platform::Task<platform::LocationList> FakeContentSystem::FindLocations(std::vector<std::string> labels) {
  calls_.push_back({"FindLocations", labels});
  // The lookup may capture the parameter by reference only because Answer runs it before returning
  // and never stores it.
  return AsTask(Answer<platform::LocationList>(locations_script, location_ops, [&] {
    platform::LocationList found;
    for (const auto& stored : store_) {
      const auto carries = [&](const std::string& label) {
        return std::find(stored.labels.begin(), stored.labels.end(), label) != stored.labels.end();
      };
      // An asset must carry every label asked for: one labelled a and b matches {a} and {a, b} but
      // not {a, c}. An empty list of labels matches every asset.
      if (std::all_of(labels.begin(), labels.end(), carries)) found.push_back({stored.key});
    }
    return found;
  }));
}

platform::Task<platform::AssetList> FakeContentSystem::LoadAll(platform::LocationList locations) {
  calls_.push_back({"LoadAll", {}});
  for (const auto& location : locations) calls_.back().keys.push_back(location.key);
  return AsTask(Answer<platform::AssetList>(assets_script, asset_list_ops, [&] {
    platform::AssetList assets;
    for (const auto& location : locations) {
      const Stored* stored = FindStored(location.key);
      // One unknown key fails the whole list, so no partial result is given. Otherwise the assets
      // come in the order of the locations, repeats included.
      if (!stored) throw platform::ContentError("No asset at location '" + location.key + "'.");
      assets.push_back(stored->asset);
    }
    return assets;
  }));
}

platform::Task<std::shared_ptr<platform::Asset>> FakeContentSystem::LoadByKey(std::string key) {
  calls_.push_back({"LoadByKey", {key}});
  return AsTask(Answer<std::shared_ptr<platform::Asset>>(asset_script, asset_ops, [&] {
    const Stored* stored = FindStored(key);
    // Unlike LoadAll, an unknown key is no failure here: the operation succeeds with a null asset.
    return stored ? stored->asset : nullptr;
  }));
}

std::vector<std::string> FakeContentSystem::CallKinds() const {
  std::vector<std::string> kinds;
  for (const auto& call : calls_) kinds.push_back(call.kind);
  return kinds;
}

// Asks every operation handed out so far whether it is still open. Settled ones stay in the list
// and merely stop counting.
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

// The bytes are taken as the image's name, so a test passes the text "core" as its metadata and
// finds "register:core" in the journal. A failing image is still recorded but gets no
// "registered:" entry, and failure wins over a code given through SetCode. An image with neither
// gives OK.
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
  // Thrown after the lock is released, as is the second note, so the journal's mutex is never
  // taken while this one is held.
  if (fail) throw platform::ModuleError("Metadata image '" + image + "' cannot be registered.");
  Note("registered:" + image);
  return code;
}

std::shared_ptr<platform::runtime::CodeModule> FakeCodeRuntime::LoadModule(std::span<const std::uint8_t> bytes) {
  const std::string image(bytes.begin(), bytes.end());
  Note("load:" + image);
  std::lock_guard lock(mutex_);
  // Recorded before the lookup, so loads of unknown images are listed too. Loading the same image
  // again gives the same module object.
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

platform::NetworkReachability FakeAppServices::Reachability() const { return reachability.load(); }

void FakeAppServices::Effect(std::string entry) {
  // The journal gets its copy first, because the entry is moved away below.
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
