// Scene names, resource paths and this build's store, social and advertising configuration.
#pragma once

#include <string>

#include "savedata/ServiceSettings.h"

namespace Zorvan::GuitarGame {

class Constants {
 public:
  static constexpr const char* gameDataXMLPath = "XmlData/GameData";
  static constexpr const char* songsDataXMLPath = "XmlData/SongsData";
  static constexpr const char* achievementsDataXMLPath = "XmlData/AchievementsData";

  static constexpr bool DEVELOPMENT_BUILD = false;
  static constexpr float BANNER_MARGIN_RELATIVE_TO_SCREEN_HEIGHT = 0.0f;

  // Configuration of this build (the packaged "Config/Services", or --services): our own store
  // and web pages.
  static const std::string& RateUsURL() { return SaveData::ServiceSettings::Current().rateUsUrl; }
  static const std::string& MoreAppsURL() { return SaveData::ServiceSettings::Current().moreAppsUrl; }
  static const std::string& WebPageURL() { return SaveData::ServiceSettings::Current().webPageUrl; }
  static const std::string& SocialPageURL() {
    return SaveData::ServiceSettings::Current().socialPageUrl;
  }
  static const std::string& SocialPageAppURL() {
    return SaveData::ServiceSettings::Current().socialPageAppUrl;
  }
  static const std::string& SocialPageId() {
    return SaveData::ServiceSettings::Current().socialPageId;
  }

  // Advertising identifiers: none in this build, so only our house adverts are shown.
  static constexpr const char* AdmobAppIdAndroid = "";
  static constexpr const char* AdmobBannerIdAndroid = "";
  static constexpr const char* AdmobFullScreenIdAndroid = "";
  static constexpr const char* AdmobRewardedIdAndroid = "";
  static constexpr const char* AdmobAppIdIos = "";
  static constexpr const char* AdmobBannerIdIos = "";
  static constexpr const char* AdmobFullScreenIdIos = "";
  static constexpr const char* AdmobRewardedIdIos = "";

  class SceneNames {
   public:
    static constexpr const char* SPLASH_SCREEN = "SplashScreen";
    static constexpr const char* MAIN_MENU = "MainMenuScene";
    static constexpr const char* MAP = "MapScene";
    static constexpr const char* GAME = "GameScene";
    static constexpr const char* ABOUT = "AboutScene";
  };
};

}  // namespace Zorvan::GuitarGame
