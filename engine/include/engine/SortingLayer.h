// Named sorting layers: renderers and canvases draw layer by layer, in the order defined here.
// "Default" always exists (id 0). Names not defined are appended after the others on first use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SortingLayer {
 public:
  // Replaces the layer list (in drawing order, back to front); "Default" is kept where listed,
  // or put first when missing.
  static void SetLayers(const std::vector<std::string>& namesBackToFront);
  static const std::vector<std::string>& Layers();
  // The layer's id (stable for the process); unknown names are added at the front-most place.
  static int NameToID(std::string_view name);
  static std::string IDToName(int id);
  // The drawing rank of a layer id: lower draws first.
  static int GetLayerValueFromID(int id);
};

}  // namespace Engine
