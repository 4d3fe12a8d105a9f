// Node reads of the remote database.
#include "engine/RemoteDatabase.h"

#include "engine/Json.h"
#include "engine/UriEscape.h"
#include "engine/WebRequest.h"

namespace Engine {

// Fetches one node as JSON over HTTP and flattens its plain members into a map of strings on a
// shared read object. Read sends the request and returns the object; the request's completion
// handler then fills children_ or calls Fault, which drops any children. Complete follows on both
// paths, so a waiter is released after a failure too.
void RemoteNodeRead::Fault(std::string error) {
  faulted_ = true;
  error_ = std::move(error);
  children_.clear();
}

std::shared_ptr<RemoteNodeRead> RemoteDatabase::Read(std::string_view nodePath) const {
  auto read = std::make_shared<RemoteNodeRead>();
  // A bad path still gives a read that is faulted and completed, so the caller handles it like a
  // failed request; nothing is sent.
  if (nodePath.empty() || HasDotSegment(nodePath)) {
    read->Fault("bad node path");
    read->Complete();
    return read;
  }
  WebRequestOptions options;
  options.headers = {{"Accept", "application/json"}};
  options.maxBodyBytes = MAX_NODE_BYTES;
  read->request_ = WebRequest::Send(baseUrl_ + "/" + EscapeUriPath(nodePath) + ".json", options);
  RemoteNodeRead* self = read.get();  // the read owns the request, so it outlives the handler
  self->request_->completed.Add([self] {
    const WebRequest& request = *self->request_;
    if (!request.Succeeded()) {
      self->Fault(request.Error());
    } else {
      std::string error;
      std::optional<nlohmann::json> node =
          ParseJson(request.Text(), {.maxBytes = MAX_NODE_BYTES, .maxDepth = 16}, &error);
      if (!node) {
        self->Fault("Node " + request.Url() + ": " + error);
      } else if (node->is_object()) {
        for (const auto& [key, value] : node->items()) {
          if (self->children_.size() >= MAX_CHILDREN) break;
          // Strings are stored without quotes, while dump writes 3 as "3" and true as "true".
          // Nested objects, arrays and nulls are left out.
          if (value.is_string())
            self->children_[key] = value.get<std::string>();
          else if (value.is_number() || value.is_boolean())
            self->children_[key] = value.dump();
        }
      } else if (!node->is_null()) {
        // A JSON null does not come here: the read completes with no children and no fault.
        self->Fault("Node " + request.Url() + ": not an object");
      }
    }
    self->Complete();
  });
  return read;
}

}  // namespace Engine
