// The build's configuration: the pages the game opens, and the switches and addresses of the
// services around it. Packaged as "Config/Services"; `--services FILE` replaces it for a run.
#pragma once

#include <optional>
#include <string>

namespace Engine {
template <class T>
class XmlSchema;
}  // namespace Engine

namespace Zorvan::GuitarGame::SaveData {

struct ServiceSettings {
  // Pages opened in the browser or the store. Only http and https addresses are ever opened.
  std::string rateUsUrl;
  std::string moreAppsUrl;
  std::string webPageUrl;
  std::string socialPageUrl;
  std::string socialPageAppUrl;
  std::string socialPageId;

  // The game service: "local" keeps scores and achievements on this machine; "off" is a
  // service that cannot be reached, as a platform's is when offline.
  std::string gameService = "local";
  // The advert provider: "house" shows our own adverts; "none" never fills any format.
  std::string adProvider = "house";

  static void Schema(Engine::XmlSchema<ServiceSettings>& s);

  // The settings in use: the packaged ones, read on first use, unless Use() replaced them.
  static const ServiceSettings& Current();
  static void Use(const ServiceSettings& settings);
  // Forgets the settings in use, so that the next Current() reads the packaged ones again.
  static void Forget();

  // The packaged resource; the defaults above when it is missing or unreadable (logged).
  static ServiceSettings Packaged();
  // A settings file named on the command line; none, with the reason in `error`.
  static std::optional<ServiceSettings> FromFile(const std::string& path, std::string& error);
};

}  // namespace Zorvan::GuitarGame::SaveData
