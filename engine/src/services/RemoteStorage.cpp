// Download addresses of stored files.
#include "engine/RemoteStorage.h"

#include "engine/Device.h"
#include "engine/Json.h"
#include "engine/UriEscape.h"
#include "engine/WebRequest.h"

namespace Engine {

namespace {
// Asks a resolve endpoint for the address of a stored file and keeps it only once the answer has
// passed its checks. GetDownloadUrl returns a shared request object whose completion handler sets
// url_ or calls Fault, which clears it, and then completes. This limit bounds both the download
// and the parse.
constexpr std::size_t MAX_ANSWER_BYTES = 16 * 1024;
}  // namespace

void DownloadUrlRequest::Fault(std::string error) {
  faulted_ = true;
  error_ = std::move(error);
  url_.clear();
}

std::shared_ptr<DownloadUrlRequest> RemoteStorage::GetDownloadUrl(
    std::string_view reference) const {
  auto answer = std::make_shared<DownloadUrlRequest>();
  if (reference.empty() || HasDotSegment(reference)) {
    answer->Fault("bad storage reference");
    answer->Complete();
    return answer;
  }
  WebRequestOptions options;
  options.headers = {{"Accept", "application/json"}};
  options.maxBodyBytes = MAX_ANSWER_BYTES;
  answer->request_ =
      WebRequest::Send(baseUrl_ + "/resolve?path=" + EscapeUriComponent(reference), options);
  // The handler takes a raw pointer: with a shared one the answer would own a request whose
  // handler owns the answer, and neither would be freed.
  DownloadUrlRequest* self = answer.get();
  self->request_->completed.Add([self] {
    const WebRequest& request = *self->request_;
    std::string error;
    std::optional<nlohmann::json> document;
    // The order of the tests matters: the document is dereferenced only after a successful parse,
    // and indexed only after contains has found the key.
    if (!request.Succeeded()) {
      self->Fault(request.Error());
    } else if (!(document = ParseJson(request.Text(), {.maxBytes = MAX_ANSWER_BYTES, .maxDepth = 4},
                                      &error))) {
      self->Fault("Storage answer: " + error);
    } else if (!document->is_object() || !document->contains("downloadUrl") ||
               !(*document)["downloadUrl"].is_string() ||
               !Application::IsValidWebAddress((*document)["downloadUrl"].get<std::string>())) {
      self->Fault("Storage answer without an http or https downloadUrl");
    } else {
      self->url_ = (*document)["downloadUrl"].get<std::string>();
    }
    self->Complete();
  });
  return answer;
}

}  // namespace Engine
