// Where one application is sold: the store's kind, name and the application's page there.
#pragma once

#include <span>
#include <string>

#include "engine/XmlEnumName.h"

namespace Engine {
template <class T>
class XmlSchema;
}  // namespace Engine

namespace Zorvan::Api {

class StoreInfo {
 public:
  // 1 marks the other platform's store.
  enum class StoreTypes { GOOGLE_PLAY = 0, APP_STORE = 1 };

  // The default store: GOOGLE_PLAY without name or link.
  StoreInfo();
  // "App Store" names the other platform's store; every other name is this platform's.
  StoreInfo(std::string name, std::string link);

  StoreTypes storeType = StoreTypes::GOOGLE_PLAY;
  std::string storeName;
  std::string storeUrl;

  // Stored with the install-reward tracker's list.
  static void Schema(Engine::XmlSchema<StoreInfo>& s);

  friend std::span<const Engine::XmlEnumName<StoreTypes>> XmlEnumNames(StoreTypes) {
    static constexpr Engine::XmlEnumName<StoreTypes> NAMES[] = {
        {StoreTypes::GOOGLE_PLAY, "GOOGLE_PLAY"}, {StoreTypes::APP_STORE, "APP_STORE"}};
    return NAMES;
  }
};

}  // namespace Zorvan::Api
