// Building object trees from scene and template files (internal to the engine).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/FieldNode.h"
#include "engine/GameObject.h"

namespace Engine::detail {

// Builds the objects described by `<scene>` or `<template>` without running any hook. Errors
// are logged with the file name and the element's line; what can be built is built.
struct BuildResult {
  std::vector<std::unique_ptr<GameObject>> roots;
  int errors = 0;
};
BuildResult BuildFromNodes(const FieldNode& document, const std::string& fileName, bool isTemplate);

// A copy of an object tree with its fields (references inside it remapped), in no scene and
// with no hook run.
std::unique_ptr<GameObject> CloneDetached(const GameObject& original);

// Reads and parses a file; logs and returns false when it cannot.
bool ReadDocument(const std::string& file, FieldNode& document);

}  // namespace Engine::detail
