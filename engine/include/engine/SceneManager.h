// Loading scenes by name: "Scenes/<name>.scene.xml" under the assets folder, swapped in at the
// end of the frame; objects marked to persist live on in their own scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Scene;
class GameObject;

class SceneManager {
 public:
  // Asks for the scene to replace the active one at the end of this frame.
  static void LoadScene(std::string_view name);
  static Scene& ActiveScene();
  static const std::string& ActiveSceneName();
  static Scene& PersistentScene();
  static bool HasPendingLoad();

  // Builds a scene at once from file text (tests, tools); the file name is for messages. The
  // new scene becomes the active one, replacing the old one now.
  static bool LoadSceneFromText(std::string_view text, std::string_view name,
                                std::string_view fileName = "<text>");
  // Makes an empty scene of that name the active one now (code-built scenes).
  static Scene& CreateEmptyScene(std::string_view name);

  // Scenes that are built in code rather than read from a file; a file wins when both exist.
  using SceneBuilder = std::function<void(Scene&)>;
  static void RegisterBuilder(std::string name, SceneBuilder builder);
};

}  // namespace Engine
