// Web requests over http and https, driven by the frame loop: a request is sent at once and
// completes on the main thread in a later frame, never inside the call that sent it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/AsyncOperation.h"

namespace Engine {

struct WebRequestOptions {
  std::string method = "GET";  // GET or POST
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // sent with POST
  // Both limits count real time, so a request ends on time while the game is paused.
  double connectTimeoutSeconds = 10;
  double timeoutSeconds = 60;
  // A longer body ends the request as failed (TooLarge) instead of filling memory.
  std::size_t maxBodyBytes = 1024 * 1024;
  int maxRedirects = 5;
};

class WebRequest : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Result {
    InProgress,
    Success,
    ConnectionError,  // the host could not be reached (refused, unknown, unreachable)
    HttpError,        // the server answered with a 4xx or 5xx status
    TimedOut,
    TooLarge,
    Refused,  // an address, or a redirect, to anything but http or https
    Aborted,
    Failed,  // any other transfer failure
  };

  // Starts a request; an address that is not http or https is refused without being sent.
  static std::shared_ptr<WebRequest> Send(const std::string& url, WebRequestOptions options = {});
  ~WebRequest() override;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  Result GetResult() const { return result_; }
  bool Succeeded() const { return result_ == Result::Success; }
  long Status() const { return status_; }
  // Why it failed, fit for the log: the address and the reason, never the request's headers.
  const std::string& Error() const { return error_; }
  const std::string& Url() const { return url_; }
  // The body as received (whole only when the request succeeded).
  const std::string& Text() const { return body_; }
  std::vector<std::uint8_t> Bytes() const { return {body_.begin(), body_.end()}; }

  // Ends a request still in progress as Aborted.
  void Abort();

  static const char* ResultName(Result result);

 private:
  friend class WebService;
  WebRequest() = default;

  std::string url_;
  WebRequestOptions options_;
  Result result_ = Result::InProgress;
  long status_ = 0;
  std::string error_;
  std::string body_;
  bool bodyTooLarge_ = false;
  void* easy_ = nullptr;     // the transfer, while it runs
  void* headers_ = nullptr;  // its header list
  bool attached_ = false;
};

}  // namespace Engine
