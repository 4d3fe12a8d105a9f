// A fresh folder for one test's store files, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace KvTest {

// Owns one uniquely named directory: the constructor creates it, File builds paths inside it and
// the destructor removes the whole tree. The free functions read and write whole files as raw
// bytes, so tests can plant contents and compare them exactly.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvstore-XXXXXX").string();
    // mkdtemp fills in the six X characters in place, so pattern then holds the real name. On
    // failure path stays empty.
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempFolder() {
    // The error_code form reports a failed removal without throwing out of the destructor.
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  // A copy would delete the same folder a second time.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string File(const std::string& name) const { return (path / name).string(); }

  std::filesystem::path path;
};

inline std::string ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace KvTest
