// Web requests on libcurl's multi interface, advanced once per frame on the main thread.
#include "engine/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/Device.h"
#include "engine/Runtime.h"

namespace Engine {

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// At least 1 ms, because curl reads 0 as "no limit" for the whole transfer and as its own default
// for connecting. So 2.5 gives 2500, and 0 or a negative value gives 1.
long Milliseconds(double seconds) {
  return static_cast<long>(std::max(1.0, seconds * 1000.0));
}

}  // namespace

// The runtime's transfers: one multi handle, polled in the event phase of every frame, before
// the updates and routines, so that they see a result in the frame it arrives.
class WebService : public Runtime::Service {
 public:
  WebService() {
    GlobalInit();
    multi_ = curl_multi_init();
    hook_ = Runtime::Current().AddFrameHook(FramePhase::PlatformEvents, [this] { Poll(); });
  }
  ~WebService() override {
    // Walks a copy, since Detach erases from active_. The transfers must leave the multi handle
    // before it is cleaned up.
    for (WebRequest* r : std::vector<WebRequest*>(active_))
      Detach(*r, WebRequest::Result::Aborted, "the engine stopped");
    curl_multi_cleanup(multi_);
    // The hook captures this object, so it must not outlive it while a runtime is still there.
    if (Runtime* rt = Runtime::CurrentOrNull()) rt->RemoveFrameHook(hook_);
  }
  static WebService& Get() { return Runtime::Current().GetService<WebService>(); }

  void Start(const std::shared_ptr<WebRequest>& r);
  // Ends a transfer without completing the operation (the caller does, or nobody waits).
  void Detach(WebRequest& r, WebRequest::Result result, std::string error);
  // Queues a request that already has its result. Its completion then comes from the next Poll
  // rather than from inside Send, before the caller holds the request.
  void CompleteLater(const std::shared_ptr<WebRequest>& r) { later_.push_back(r); }

 private:
  void Poll();
  void Finish(WebRequest& r, CURLcode code);

  // Called by curl for each piece of the body, so the limit also holds when the server announces
  // no length. With a limit of 100 and 90 bytes stored, a piece of 20 is refused whole and body_
  // stays at 90.
  static size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& r = *static_cast<WebRequest*>(user);
    const size_t n = size * count;
    if (r.body_.size() + n > r.options_.maxBodyBytes) {
      r.bodyTooLarge_ = true;
      return 0;  // curl ends the transfer with a write error
    }
    r.body_.append(data, n);
    return n;
  }

  CURLM* multi_ = nullptr;
  int hook_ = 0;
  // Not owning: the destructor of WebRequest goes through Detach, which takes the pointer out
  // before the object is gone.
  std::vector<WebRequest*> active_;
  // Weak, so a request dropped before the next Poll is simply skipped.
  std::vector<std::weak_ptr<WebRequest>> later_;
};

void WebService::Start(const std::shared_ptr<WebRequest>& request) {
  WebRequest& r = *request;
  CURL* easy = curl_easy_init();
  if (!easy) {
    r.result_ = WebRequest::Result::Failed;
    r.error_ = "Request to " + r.url_ + " failed: no transfer could be made";
    CompleteLater(request);
    return;
  }
  r.easy_ = easy;
  curl_easy_setopt(easy, CURLOPT_URL, r.url_.c_str());
  // Poll gets from curl's message back to the request through this pointer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &r);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Only the web's own schemes, on the first address and after every redirect.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // With no redirects allowed, a 3xx answer ends the transfer normally and Finish turns it into a
  // failure.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, r.options_.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(r.options_.maxRedirects));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(r.options_.connectTimeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(r.options_.timeoutSeconds));
  // Lets curl give up early when the announced length is too big; WriteBody counts what really
  // arrives.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                   static_cast<curl_off_t>(r.options_.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebService::WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "GuitarGame/0.1");
  // The machine's own addresses never go through a proxy.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : r.options_.headers)
    headers = curl_slist_append(headers, (name + ": " + value).c_str());
  // curl keeps using this list without copying it, so the request holds it until Detach.
  r.headers_ = headers;
  if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  if (r.options_.method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // The explicit size lets a body containing zero bytes go out whole. curl does not copy
    // POSTFIELDS, so options_.body must stay unchanged until the transfer ends.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(r.options_.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.options_.body.c_str());
  }
  curl_multi_add_handle(multi_, easy);
  r.attached_ = true;
  active_.push_back(&r);
}

void WebService::Detach(WebRequest& r, WebRequest::Result result, std::string error) {
  // The order matters: out of the multi handle first, then the easy handle's cleanup, and only
  // then the header list it refers to. Cleared pointers make a second call harmless.
  if (r.easy_) {
    if (r.attached_) curl_multi_remove_handle(multi_, static_cast<CURL*>(r.easy_));
    curl_easy_cleanup(static_cast<CURL*>(r.easy_));
    r.easy_ = nullptr;
  }
  if (r.headers_) {
    curl_slist_free_all(static_cast<curl_slist*>(r.headers_));
    r.headers_ = nullptr;
  }
  r.attached_ = false;
  std::erase(active_, &r);
  // A result set earlier stays. Finish relies on this, having stored its own before calling here.
  if (r.result_ == WebRequest::Result::InProgress) {
    r.result_ = result;
    r.error_ = std::move(error);
  }
}

// Turns curl's code and the HTTP status into a result, then releases the transfer. It does not
// call Complete; Poll does that afterwards.
void WebService::Finish(WebRequest& r, CURLcode code) {
  using Result = WebRequest::Result;
  long status = 0;
  curl_easy_getinfo(static_cast<CURL*>(r.easy_), CURLINFO_RESPONSE_CODE, &status);
  r.status_ = status;
  Result result = Result::Success;
  std::string reason;
  switch (code) {
    case CURLE_OK:
      // curl reports CURLE_OK for any complete answer, error pages included, so a 404 becomes an
      // HttpError only here.
      if (status >= 400) {
        result = Result::HttpError;
        reason = "HTTP status " + std::to_string(status);
      } else if (status >= 300) {
        result = Result::Failed;
        reason = "HTTP status " + std::to_string(status) + " (redirect not followed)";
      }
      break;
    case CURLE_OPERATION_TIMEDOUT:
      result = Result::TimedOut;
      break;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      result = Result::ConnectionError;
      break;
    case CURLE_FILESIZE_EXCEEDED:
      result = Result::TooLarge;
      break;
    case CURLE_WRITE_ERROR:
      // WriteBody's refusal arrives as a plain write error; the flag tells it from other ones.
      result = r.bodyTooLarge_ ? Result::TooLarge : Result::Failed;
      break;
    case CURLE_UNSUPPORTED_PROTOCOL:
      result = Result::Refused;
      break;
    default:
      result = Result::Failed;
      break;
  }
  if (result == Result::TooLarge) {
    reason = "the body is larger than " + std::to_string(r.options_.maxBodyBytes) + " bytes";
  } else if (result == Result::Refused) {
    reason = "a redirect to another scheme than http or https was refused";
  } else if (reason.empty() && result != Result::Success) {
    reason = curl_easy_strerror(code);
  }
  if (result != Result::Success) {
    // A failed request keeps no body, neither a partial one nor the page sent with an HTTP error.
    r.body_.clear();
    r.error_ = "Request to " + r.url_ + " failed: " + reason;
  }
  r.result_ = result;
  Detach(r, result, r.error_);
}

// Collects the finished requests first and completes them last. A handler may send, abort or drop
// requests, which changes active_ and later_, so neither may be in use by then.
void WebService::Poll() {
  std::vector<std::shared_ptr<WebRequest>> done;
  for (auto& weak : later_) {
    if (auto r = weak.lock()) done.push_back(std::move(r));
  }
  later_.clear();
  if (!active_.empty()) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      WebRequest* r = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
      if (!r) continue;
      // Held while it completes: a handler may drop the caller's last reference.
      done.push_back(r->shared_from_this());
      // Finish removes the easy handle, which invalidates msg, so nothing may read the message
      // after this call.
      Finish(*r, msg->data.result);
    }
  }
  for (auto& r : done) r->Complete();
}

std::shared_ptr<WebRequest> WebRequest::Send(const std::string& url, WebRequestOptions options) {
  std::shared_ptr<WebRequest> request(new WebRequest());
  request->url_ = url;
  request->options_ = std::move(options);
  WebService& service = WebService::Get();
  // A refused address never reaches curl, yet the caller gets a request that completes on the next
  // Poll like a failed one.
  if (!Application::IsValidWebAddress(url)) {
    request->result_ = Result::Refused;
    request->error_ = "Request to " + url + " refused: only http and https addresses are fetched";
    service.CompleteLater(request);
    return request;
  }
  service.Start(request);
  return request;
}

WebRequest::~WebRequest() {
  // A request dropped in mid-transfer must leave active_ and the multi handle. Nobody is told:
  // Complete is not called.
  if (easy_ || attached_) {
    if (Runtime* rt = Runtime::CurrentOrNull()) {
      rt->GetService<WebService>().Detach(*this, Result::Aborted, "dropped");
      return;
    }
    // With no runtime there is no service to go through, so the handles are freed directly.
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
    if (headers_) curl_slist_free_all(static_cast<curl_slist*>(headers_));
  }
}

void WebRequest::Abort() {
  // Does nothing once a result is set, so Complete does not run a second time for a finished
  // request, nor early for one waiting in later_.
  if (result_ != Result::InProgress) return;
  WebService::Get().Detach(*this, Result::Aborted, "Request to " + url_ + " aborted");
  body_.clear();
  // Completes before Abort returns, not at the next Poll, and with the partial body already
  // cleared.
  Complete();
}

const char* WebRequest::ResultName(Result result) {
  switch (result) {
    case Result::InProgress:
      return "InProgress";
    case Result::Success:
      return "Success";
    case Result::ConnectionError:
      return "ConnectionError";
    case Result::HttpError:
      return "HttpError";
    case Result::TimedOut:
      return "TimedOut";
    case Result::TooLarge:
      return "TooLarge";
    case Result::Refused:
      return "Refused";
    case Result::Aborted:
      return "Aborted";
    case Result::Failed:
      return "Failed";
  }
  // Reached only by a value outside the enumeration.
  return "Failed";
}

}  // namespace Engine
