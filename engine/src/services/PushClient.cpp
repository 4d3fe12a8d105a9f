// Registration and long polling of the push service.
#include "engine/PushClient.h"

#include <algorithm>
#include <vector>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"

namespace Engine {

namespace {

constexpr double EXTRA_POLL_SECONDS = 15;  // on top of the service's own wait

// Accepts 0x21 to 0x7e only, which keeps blanks and line breaks out of the Authorization header.
// Bytes from 0x80 up fail whether char is signed or not.
bool IsTokenText(const std::string& token) {
  if (token.empty() || token.size() > PushClient::MAX_TOKEN_LENGTH) return false;
  return std::all_of(token.begin(), token.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// Numbers and booleans become their JSON text, so 42 gives "42". A missing key, null, list or
// object gives an empty string.
std::string Text(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number() || it->is_boolean()) return it->dump();
  return {};
}

}  // namespace

// A stored token that fails the check is dropped, which makes Update register for a new one.
PushClient::PushClient(Settings settings, std::string token, std::int64_t lastMessageId)
    : settings_(std::move(settings)),
      token_(IsTokenText(token) ? std::move(token) : std::string{}),
      lastMessageId_(lastMessageId) {}

PushClient::~PushClient() = default;

// A set request_ means one is in flight, so there is at most one at a time. The completion
// handlers empty it and set nextAttempt_; the token alone decides whether the next request
// registers or polls.
void PushClient::Update() {
  if (request_ || settings_.baseUrl.empty()) return;
  if (Time::RealtimeSinceStartup() < nextAttempt_) return;
  if (token_.empty())
    Register();
  else
    Poll();
}

void PushClient::Register() {
  WebRequestOptions options;
  options.method = "POST";
  options.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
  options.body = "{}";
  options.maxBodyBytes = MAX_ANSWER_BYTES;
  request_ = WebRequest::Send(settings_.baseUrl + "/v1/register", options);
  request_->completed.Add([this] { Registered(); });
}

void PushClient::Poll() {
  WebRequestOptions options;
  // The token goes in a header, never in the address, which servers and proxies write to logs.
  options.headers = {{"Accept", "application/json"}, {"Authorization", "Bearer " + token_}};
  // The service may hold the request for the full wait, so the timeout must be longer: a wait of
  // 30 gives 45 seconds.
  options.timeoutSeconds = settings_.waitSeconds + EXTRA_POLL_SECONDS;
  options.maxBodyBytes = MAX_ANSWER_BYTES;
  const long wait = static_cast<long>(std::max(0.0, settings_.waitSeconds));
  request_ =
      WebRequest::Send(settings_.baseUrl + "/v1/messages?after=" + std::to_string(lastMessageId_) +
                           "&wait=" + std::to_string(wait),
                       options);
  request_->completed.Add([this] { Polled(); });
}

// Keeps the token, so the retry repeats the same step unless the caller cleared it.
void PushClient::Failed(const std::string& what) {
  Log::Warning("Push service: " + what);
  nextAttempt_ = Time::RealtimeSinceStartup() + settings_.retrySeconds;
}

void PushClient::Registered() {
  // Moving the pointer out frees Update to send the next request, while the local copy keeps this
  // one alive until the handler returns.
  std::shared_ptr<WebRequest> request = std::move(request_);
  if (!request->Succeeded()) return Failed(request->Error());
  std::string error;
  std::optional<nlohmann::json> answer =
      ParseJson(request->Text(), {.maxBytes = MAX_ANSWER_BYTES, .maxDepth = 4}, &error);
  std::string token = answer && answer->is_object() ? Text(*answer, "token") : std::string{};
  // A parse error, a non-object answer and a missing token all arrive here as an empty string, so
  // one check covers them.
  if (!IsTokenText(token)) return Failed("registration answer without a usable token");
  token_ = std::move(token);
  nextAttempt_ = 0;
  OnTokenReceived.Invoke(token_);
}

void PushClient::Polled() {
  std::shared_ptr<WebRequest> request = std::move(request_);
  if (!request->Succeeded()) {
    // The service no longer knows the token: register again.
    if (request->GetResult() == WebRequest::Result::HttpError &&
        (request->Status() == 401 || request->Status() == 403)) {
      // Other errors keep the token. The new registration still waits for the retry delay set by
      // Failed.
      token_.clear();
    }
    return Failed(request->Error());
  }
  std::string error;
  std::optional<nlohmann::json> answer =
      ParseJson(request->Text(), {.maxBytes = MAX_ANSWER_BYTES, .maxDepth = 8}, &error);
  if (!answer || !answer->is_array())
    return Failed("messages answer: " + (error.empty() ? "not a list" : error));
  std::vector<PushMessage> messages;
  for (const nlohmann::json& item : *answer) {
    // Only accepted messages count towards the cap, not skipped items.
    if (static_cast<int>(messages.size()) >= MAX_MESSAGES_PER_POLL) break;
    if (!item.is_object() || !item.contains("id") || !item["id"].is_number_integer()) continue;
    PushMessage m;
    m.id = item["id"].get<std::int64_t>();
    if (m.id <= lastMessageId_) continue;
    m.from = Text(item, "from");
    m.title = Text(item, "title");
    m.body = Text(item, "body");
    // Nested lists, objects and nulls in `data` are left out.
    if (auto data = item.find("data"); data != item.end() && data->is_object()) {
      for (const auto& [key, value] : data->items()) {
        if (value.is_string())
          m.data[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
          m.data[key] = value.dump();
      }
    }
    messages.push_back(std::move(m));
  }
  // Delivery raises lastMessageId_, so ids must rise too. With last id 4 and an answer of 7, 5, 4,
  // 5, the 4 is dropped above, the rest sort to 5, 5, 7, and 5 and 7 are delivered once each.
  // Unsorted, the 7 would suppress both 5s.
  std::sort(messages.begin(), messages.end(),
            [](const PushMessage& a, const PushMessage& b) { return a.id < b.id; });
  nextAttempt_ = 0;  // the next poll goes out at once
  for (const PushMessage& m : messages) {
    if (m.id <= lastMessageId_) continue;  // a duplicate id within one answer
    // Set before the handlers run, so the message already counts as delivered when they see it.
    lastMessageId_ = m.id;
    OnMessageReceived.Invoke(m);
  }
}

}  // namespace Engine
