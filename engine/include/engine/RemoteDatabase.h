// The remote database: nodes read over HTTP as JSON documents (a node "a/b" is the document at
// base address + "/a/b.json"; a missing node reads as null).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AsyncOperation.h"

namespace Engine {

class WebRequest;

class RemoteNodeRead : public AsyncOperation {
 public:
  bool IsFaulted() const { return faulted_; }
  const std::string& Error() const { return error_; }
  // False for a missing node (null) or one without plain children.
  bool Exists() const { return !children_.empty(); }
  // The node's children that hold plain values (text, numbers, booleans), as text; nested
  // children are left out.
  const std::map<std::string, std::string>& Children() const { return children_; }

 private:
  friend class RemoteDatabase;
  void Fault(std::string error);
  std::shared_ptr<WebRequest> request_;
  bool faulted_ = false;
  std::string error_;
  std::map<std::string, std::string> children_;
};

class RemoteDatabase {
 public:
  static constexpr std::size_t MAX_NODE_BYTES = 64 * 1024;
  static constexpr std::size_t MAX_CHILDREN = 256;

  explicit RemoteDatabase(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {}
  // Reads a node ("android/ads"); completes on a later frame. A path with "." or ".." segments
  // faults without a request.
  std::shared_ptr<RemoteNodeRead> Read(std::string_view nodePath) const;

 private:
  std::string baseUrl_;
};

}  // namespace Engine
