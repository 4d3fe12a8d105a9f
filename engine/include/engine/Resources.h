// Packaged resources, loaded by path without extension relative to the assets folder.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What is asked for decides which file extensions are tried, in this order.
enum class ResourceKind { Text, Bytes, AudioClip, Picture, Scene, Template, AnimationClip,
                          StateMachine, Mixer, Font };

class Resources {
 public:
  // The folder that resource paths are relative to.
  static void SetRoot(std::string root);
  static const std::string& Root();

  // The file behind a resource path, or empty when there is none. Paths with "..", absolute
  // paths and backslashes are refused: a resource path never leaves the assets folder.
  static std::string FindFile(std::string_view path, ResourceKind kind);
  static const std::vector<std::string>& Extensions(ResourceKind kind);

  // Text (.xml, .txt) and bytes (.bytes, .mid). A missing, unreadable or oversized resource
  // logs an error and gives none.
  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);

  // The whole content of a file, or none (logged, naming the file) when it cannot be read or
  // is larger than `maxBytes`; the size is checked before anything is read.
  static std::optional<std::string> ReadFile(const std::string& file, std::size_t maxBytes);

  // The largest text and bytes resources that are read: beyond what any reader of them accepts.
  static constexpr std::size_t MAX_TEXT_BYTES = std::size_t{16} << 20;
  static constexpr std::size_t MAX_BYTES_BYTES = std::size_t{64} << 20;
};

}  // namespace Engine
