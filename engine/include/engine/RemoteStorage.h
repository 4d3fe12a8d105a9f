// The remote file storage: a stored file's reference resolved to the address it downloads from.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/AsyncOperation.h"

namespace Engine {

class WebRequest;

class DownloadUrlRequest : public AsyncOperation {
 public:
  bool IsFaulted() const { return faulted_; }
  const std::string& Error() const { return error_; }
  // An http or https address.
  const std::string& Url() const { return url_; }

 private:
  friend class RemoteStorage;
  void Fault(std::string error);
  std::shared_ptr<WebRequest> request_;
  bool faulted_ = false;
  std::string error_;
  std::string url_;
};

class RemoteStorage {
 public:
  // `baseUrl` answers GET /resolve?path=REF with {"downloadUrl": "..."}.
  explicit RemoteStorage(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {}
  // A reference with "." or ".." segments faults without a request.
  std::shared_ptr<DownloadUrlRequest> GetDownloadUrl(std::string_view reference) const;

 private:
  std::string baseUrl_;
};

}  // namespace Engine
