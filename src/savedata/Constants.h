// Scene names, resource paths and this build's store, social and advertising configuration.
#pragma once

namespace Zorvan::GuitarGame {

class Constants {
 public:
  static constexpr const char* gameDataXMLPath = "XmlData/GameData";
  static constexpr const char* songsDataXMLPath = "XmlData/SongsData";
  static constexpr const char* achievementsDataXMLPath = "XmlData/AchievementsData";

  static constexpr bool DEVELOPMENT_BUILD = false;
  static constexpr float BANNER_MARGIN_RELATIVE_TO_SCREEN_HEIGHT = 0.0f;

  // Configuration of this build: our own store and web pages.
  static constexpr const char* RateUsURL =
      "https://play.google.com/store/apps/details?id=com.zorvan.guitargame";
  static constexpr const char* MoreAppsURL =
      "https://play.google.com/store/apps/developer?id=Zorvan";
  static constexpr const char* WebPageURL = "https://zorvan.example.com/";
  static constexpr const char* SocialPageURL = "https://social.example.com/zorvan";
  static constexpr const char* SocialPageAppURL = "https://social.example.com/app/zorvan";
  static constexpr const char* SocialPageId = "zorvan";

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
