/*
 * Runs each Get on a libcurl connection taken from an idle list, or made when the list is empty.
 * The calling thread drives the transfer, waiting for the socket and the stop event together, and
 * body pieces go from libcurl's callback straight to the sink. A connection returns to the list
 * only after a Get that succeeded; one that raised is destroyed with whatever state it was left
 * in. The mutex guards the list alone, so transfers run side by side.
 */
#include "platform/content/https_transport.h"

#include <curl/curl.h>
#include <sys/eventfd.h>

#include <exception>
#include <utility>

#include "platform/core/errors.h"

namespace platform {

namespace {

constexpr long kStatusOk = 200;
constexpr long kMaxRedirects = 5;
// A redirect whose body grows beyond these 64 KiB fails with its own HTTP status.
constexpr curl_off_t kMaxRedirectBodySize = 64 << 10;
// A transfer slower than this for the whole of stall_timeout, 30 seconds by default, is ended by
// libcurl.
constexpr long kStallBytesPerSecond = 100;
constexpr long kReceiveBufferSize = 128 << 10;
constexpr int kPollMilliseconds = 1000;

void Require(bool succeeded) {
  if (!succeeded) throw ContentError("libcurl cannot be set up for verified HTTPS");
}

}  // namespace

// One transfer at a time. It has a multi handle because only that can wait for the stop event as
// well as for the socket; the open connections live in it too.
class HttpsTransport::Connection {
 public:
  // These options stay on the handle for every later Get, which sets only the address and the
  // sink.
  explicit Connection(const HttpsSettings& settings) {
    Require(multi_ && easy_);
    Set(CURLOPT_PROTOCOLS_STR, "https");
    Set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    Set(CURLOPT_SSLVERSION, long{CURL_SSLVERSION_TLSv1_2});
    Set(CURLOPT_SSL_VERIFYPEER, 1L);
    Set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (settings.ca_bundle) {
      Set(CURLOPT_CAINFO, settings.ca_bundle->c_str());
      // Otherwise libcurl's default folder of authorities could be trusted besides the given
      // bundle.
      Set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(settings.connect_timeout.count()));
    Set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings.stall_timeout.count()));
    Set(CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond);
    Set(CURLOPT_BUFFERSIZE, kReceiveBufferSize);
    Set(CURLOPT_NOSIGNAL, 1L);
    // Or stopping would wait for a name lookup that hangs.
    Set(CURLOPT_QUICK_EXIT, 1L);
    Set(CURLOPT_ERRORBUFFER, reason_);
    Set(CURLOPT_WRITEFUNCTION, &OnBody);
    // libcurl keeps this pointer and the one to reason_, so a Connection must stay where it was
    // made.
    Set(CURLOPT_WRITEDATA, this);
  }

  // After a Get that raised, the easy handle is still attached, and it must be detached before
  // either handle is cleaned up.
  ~Connection() { curl_multi_remove_handle(multi_.get(), easy_.get()); }

  // A connection whose Get has raised is not used again.
  void Get(const std::string& url, const ByteSink& sink, int stop_event) {
    sink_ = &sink;
    Set(CURLOPT_URL, url.c_str());
    Require(curl_multi_add_handle(multi_.get(), easy_.get()) == CURLM_OK);
    const CURLcode result = Transfer(stop_event);
    // Comes first, because libcurl itself reports only that the write failed, not what the sink
    // raised.
    if (body_error_) std::rethrow_exception(std::exchange(body_error_, nullptr));
    if (result == CURLE_UNSUPPORTED_PROTOCOL && Info<long>(CURLINFO_REDIRECT_COUNT) > 0)
      throw ContentError(std::string("the server redirects to ") + Info<char*>(CURLINFO_EFFECTIVE_URL) +
                         ", and only https:// is allowed");
    if (result != CURLE_OK) throw ContentError(*reason_ ? reason_ : curl_easy_strerror(result));
    // An answer without a body never reaches OnBody, so an empty 404 is caught here.
    CheckStatus();
    // Lets the next Get add the handle again; the open connection stays with the multi handle.
    curl_multi_remove_handle(multi_.get(), easy_.get());
  }

 private:
  template <class Value>
  void Set(CURLoption option, Value value) {
    Require(curl_easy_setopt(easy_.get(), option, value) == CURLE_OK);
  }

  template <class Value>
  Value Info(CURLINFO what) const {
    Value value{};
    Require(curl_easy_getinfo(easy_.get(), what, &value) == CURLE_OK);
    return value;
  }

  void CheckStatus() const {
    const long status = Info<long>(CURLINFO_RESPONSE_CODE);
    if (status != kStatusOk) throw ContentError("the server answered with HTTP status " + std::to_string(status));
  }

  CURLcode Transfer(int stop_event) {
    for (int count = 0;;) {
      Require(curl_multi_perform(multi_.get(), &count) == CURLM_OK);
      // With one transfer on the handle, the first message is the end of that transfer.
      if (const CURLMsg* done = curl_multi_info_read(multi_.get(), &count)) return done->data.result;
      // The sink, which limits every other body, never sees a redirect's.
      if (Info<long>(CURLINFO_RESPONSE_CODE) != kStatusOk &&
          Info<curl_off_t>(CURLINFO_SIZE_DOWNLOAD_T) > kMaxRedirectBodySize)
        CheckStatus();
      curl_waitfd stop{stop_event, CURL_WAIT_POLLIN, 0};
      Require(curl_multi_poll(multi_.get(), &stop, 1, kPollMilliseconds, nullptr) == CURLM_OK);
      // Nothing reads the event, so it stays readable and also ends a Get that begins after Stop,
      // at its first wait.
      if (stop.revents) throw OperationCanceledError();
    }
  }

  // An exception must not pass through libcurl.
  static std::size_t OnBody(char* data, std::size_t, std::size_t size, void* context) noexcept {
    auto& self = *static_cast<Connection*>(context);
    try {
      // Checked before the sink sees anything, so the text of an error page is never taken for
      // content.
      self.CheckStatus();
      (*self.sink_)({data, size});
      return size;
    } catch (...) {
      self.body_error_ = std::current_exception();
      return CURL_WRITEFUNC_ERROR;
    }
  }

  char reason_[CURL_ERROR_SIZE] = {};
  const ByteSink* sink_ = nullptr;
  std::exception_ptr body_error_;
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi_{curl_multi_init(), curl_multi_cleanup};
  // Declared after multi_ and reason_, so it is cleaned up while both still exist.
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_{curl_easy_init(), curl_easy_cleanup};
};

HttpsTransport::HttpsTransport(HttpsSettings settings)
    : settings_(std::move(settings)), stop_event_(eventfd(0, EFD_CLOEXEC)) {
  if (stop_event_.number() < 0) throw ContentError("There is no file descriptor left for the HTTPS transport.");
}

HttpsTransport::~HttpsTransport() = default;

void HttpsTransport::Get(const std::string& url, const ByteSink& sink) {
  std::unique_ptr<Connection> connection = TakeConnection();
  connection->Get(url, sink, stop_event_.number());
  // Locked only now, since holding the mutex during the transfer would make the other threads wait
  // for it.
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(connection));
}

void HttpsTransport::Stop() { eventfd_write(stop_event_.number(), 1); }

std::unique_ptr<HttpsTransport::Connection> HttpsTransport::TakeConnection() {
  // Here, so that it costs neither the main thread nor an app that never goes online.
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  Require(initialised == CURLE_OK);
  std::lock_guard lock(mutex_);
  if (idle_.empty()) return std::make_unique<Connection>(settings_);
  // Takes the connection used last, whose socket is the likeliest to be still open.
  std::unique_ptr<Connection> connection = std::move(idle_.back());
  idle_.pop_back();
  return connection;
}

}  // namespace platform
