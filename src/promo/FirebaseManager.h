// The remote services' client: reads the current cross-promotion entry from the remote
// database at most once a minute, keeps it between runs and downloads its button picture.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "promo/PrefsData.h"

namespace Engine {
class RemoteDatabase;
}  // namespace Engine

namespace Zorvan::FirebaseUtils {

class FirebaseManager : public Engine::Component {
 public:
  enum class DependencyStatus { Available, NotConfigured };

  static constexpr double VALIDITY_TIME = 60;  // seconds of real time between reads
  static constexpr const char* PREFS_KEY = "FirebaseData";
  static constexpr const char* UNREADABLE_KEY = "FirebaseData.unreadable";
  static constexpr const char* PROMO_NODE = "android/ads";
  // The picture's file in the persistent data folder: a fixed name, never one from the network.
  static constexpr const char* PROMO_FILE_NAME = "promoBtnIcon.png";
  static constexpr std::size_t MAX_PICTURE_BYTES = 4 * 1024 * 1024;

  FirebaseManager();
  ~FirebaseManager() override;

  static FirebaseManager* Instance();
  static Engine::Event<> OnInit;
  static Engine::Event<> OnPromoDataChange;

  // Starts a read when one is due and returns the cached entry at once (none before any).
  const PromoData* GetPromoData();
  bool IsFirebaseInitialized() const { return isFirebaseInitialized; }
  // A read (and the picture's download after it) is under way.
  bool IsRefreshing() const { return reading; }
  DependencyStatus Status() const { return dependencyStatus; }
  // The picture's file: the persistent data folder + "/" + PROMO_FILE_NAME.
  static std::string PromoImagePath();

 protected:
  void Awake() override;
  void Start() override;

 private:
  Engine::Routine Refresh();
  Engine::Routine DownloadIcon(std::string graphicsLink, bool& success);
  void Save();

  static FirebaseManager* instance;
  // Real time of the last successful read; none before the first.
  static std::optional<double> promoUpdateTime;
  PrefsData prefsData;
  DependencyStatus dependencyStatus = DependencyStatus::NotConfigured;
  bool isFirebaseInitialized = false;
  bool reading = false;
  std::unique_ptr<Engine::RemoteDatabase> database;
};

}  // namespace Zorvan::FirebaseUtils
