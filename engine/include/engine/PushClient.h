// Push messages on the desktop, which has no system channel for them: the client registers
// once for a token and then long-polls the push service over HTTP, so a message arrives within
// moments of being sent. Tokens and messages are raised on the main thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Event.h"

namespace Engine {

class WebRequest;

struct PushMessage {
  std::int64_t id = 0;
  std::string from;
  std::string title;
  std::string body;
  std::map<std::string, std::string> data;
};

class PushClient {
 public:
  static constexpr std::size_t MAX_TOKEN_LENGTH = 512;
  static constexpr std::size_t MAX_ANSWER_BYTES = 256 * 1024;
  static constexpr int MAX_MESSAGES_PER_POLL = 100;

  struct Settings {
    std::string baseUrl;       // POST /v1/register, GET /v1/messages?after=ID&wait=S
    double waitSeconds = 25;   // how long the service may hold a poll open
    double retrySeconds = 30;  // the pause after a failed request
  };

  // `token`: the one stored from an earlier run (empty: register first). `lastMessageId`: the
  // newest message already delivered; older ones are never raised again.
  PushClient(Settings settings, std::string token, std::int64_t lastMessageId);
  ~PushClient();
  PushClient(const PushClient&) = delete;
  PushClient& operator=(const PushClient&) = delete;

  // A new registration token: the caller stores it. It is a credential: never log it.
  Event<const std::string&> OnTokenReceived;
  Event<const PushMessage&> OnMessageReceived;

  // Called once a frame by the owner: sends the next registration or poll when one is due.
  void Update();

  std::int64_t LastMessageId() const { return lastMessageId_; }
  bool HasToken() const { return !token_.empty(); }

 private:
  void Register();
  void Poll();
  void Registered();
  void Polled();
  void Failed(const std::string& what);

  Settings settings_;
  std::string token_;
  std::int64_t lastMessageId_ = 0;
  std::shared_ptr<WebRequest> request_;
  double nextAttempt_ = 0;
};

}  // namespace Engine
