// Store addresses: an application's store page and the maker's page of applications.
#pragma once

#include <string>

namespace Zorvan::Api {

class AndroidUtils {
 public:
  enum class PlatformTypes { Samsung = 0, GooglePlay = 1 };
  static constexpr PlatformTypes CURRENT_PLATFORM_TYPE = PlatformTypes::GooglePlay;

  // The store page of a package, from the configured address pattern ("{id}" stands for the
  // package, escaped); empty when no pattern is configured or the package is empty.
  static std::string GetStoreURL(const std::string& appId);
  // The maker's page listing its applications (configuration).
  static std::string GetMoreAppsURL();
};

}  // namespace Zorvan::Api
