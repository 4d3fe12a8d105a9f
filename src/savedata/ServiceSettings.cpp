// Reading the build's configuration from the packaged resource or a file of the player's.
#include "savedata/ServiceSettings.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/XmlRecord.h"
#include "savedata/SerializationExtensions.h"

namespace Zorvan::GuitarGame::SaveData {

namespace {

constexpr const char* PACKAGED = "Config/Services";

// The one slot shared by Current, Use and Forget. It is created on the first call, and a null
// pointer means that no settings are in use yet.
std::unique_ptr<ServiceSettings>& InUse() {
  static std::unique_ptr<ServiceSettings> settings;
  return settings;
}

}  // namespace

void ServiceSettings::Schema(Engine::XmlSchema<ServiceSettings>& s) {
  s.Root("ServiceSettings");
  s.Element("rateUsUrl", &ServiceSettings::rateUsUrl);
  s.Element("moreAppsUrl", &ServiceSettings::moreAppsUrl);
  s.Element("webPageUrl", &ServiceSettings::webPageUrl);
  s.Element("socialPageUrl", &ServiceSettings::socialPageUrl);
  s.Element("socialPageAppUrl", &ServiceSettings::socialPageAppUrl);
  s.Element("socialPageId", &ServiceSettings::socialPageId);
  s.Element("gameService", &ServiceSettings::gameService);
  s.Element("adProvider", &ServiceSettings::adProvider);
}

// The returned reference lasts only until the next Use or Forget, since both destroy the object
// behind it.
const ServiceSettings& ServiceSettings::Current() {
  if (!InUse()) InUse() = std::make_unique<ServiceSettings>(Packaged());
  return *InUse();
}

void ServiceSettings::Use(const ServiceSettings& settings) {
  // The copy is made before the old object is released, so passing the result of Current() works.
  InUse() = std::make_unique<ServiceSettings>(settings);
}

void ServiceSettings::Forget() { InUse().reset(); }

ServiceSettings ServiceSettings::Packaged() {
  std::optional<ServiceSettings> packaged =
      SerializationExtensions::XmlDeserializeFromFile<ServiceSettings>(PACKAGED);
  // Current keeps these defaults like any other result, so a missing resource is not looked for
  // again until Forget.
  return packaged ? *packaged : ServiceSettings{};
}

// Only reads: the result takes effect once it is passed to Use. Unlike Packaged, a failure gives
// none instead of defaults.
std::optional<ServiceSettings> ServiceSettings::FromFile(const std::string& path,
                                                          std::string& error) {
  // Binary mode hands the bytes to the XML reader without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Engine::XmlRead<ServiceSettings>(text.str(), &error);
}

}  // namespace Zorvan::GuitarGame::SaveData
