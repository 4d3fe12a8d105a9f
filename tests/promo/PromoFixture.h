// A headless engine whose service settings point at the reference promotion server, with a
// store and a data folder that outlive the engine, so a test can restart the game on them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Prefs.h"
#include "engine/XmlRecord.h"
#include "savedata/ServiceSettings.h"
#include "support/Harness.h"
#include "support/PromoServer.h"

namespace PromoTest {

using Zorvan::GuitarGame::SaveData::ServiceSettings;

class PromoFixture : public ::testing::Test {
 protected:
  PromoFixture() {
    Engine::Prefs::SetStore(&prefsStore);
    Use(server.SettingsXml());
    Restart();
  }
  ~PromoFixture() override {
    harness.reset();
    ServiceSettings::Forget();
    Engine::Prefs::SetStore(nullptr);
  }

  // The settings in use from now on, from settings file text.
  static void Use(const std::string& xml) {
    std::string error;
    std::optional<ServiceSettings> settings = Engine::XmlRead<ServiceSettings>(xml, &error);
    ASSERT_TRUE(settings) << error;
    ServiceSettings::Use(*settings);
  }
  // Settings whose every address is a port where nothing listens.
  static std::string OfflineSettings() {
    const std::string base = "http://127.0.0.1:" + std::to_string(Support::ClosedPort());
    return "<ServiceSettings><catalogueApiHost>" + base +
           "</catalogueApiHost>"
           "<catalogueResourcesHost>" +
           base +
           "</catalogueResourcesHost>"
           "<catalogueAppId>com.zorvan.guitargame</catalogueAppId><storeUrlTemplate>" +
           base + "/store/{id}</storeUrlTemplate><remoteDatabaseUrl>" + base +
           "</remoteDatabaseUrl>"
           "<storageUrl>" +
           base + "</storageUrl><pushUrl>" + base + "</pushUrl></ServiceSettings>";
  }

  // A new run of the game: a fresh engine on the same store and data folder.
  Support::Harness& Restart() {
    harness.reset();
    Engine::EngineConfig config;
    config.dataDir = data.File("player");
    harness = std::make_unique<Support::Harness>(config);
    return *harness;
  }
  Support::Harness& H() { return *harness; }
  bool StepUntil(const std::function<bool()>& done, double wallSeconds = 10) {
    return Support::StepUntil(H(), done, wallSeconds);
  }
  // Steps `seconds` of simulated real time at once (the server is not needed meanwhile).
  void Pass(double seconds) { H().Step(static_cast<int>(seconds * 60) + 1); }

  Support::PromoServer server;
  Engine::MemoryStore prefsStore;
  Support::TempDir data;
  Engine::LogCapture log;
  std::unique_ptr<Support::Harness> harness;
};

}  // namespace PromoTest
