// Materials: built-in defaults and small XML files by resource path.
#include "engine/Material.h"

#include <pugixml.hpp>

#include <sstream>

#include "engine/Atlas.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace Engine {

// Makes materials from defaults, as copies of others, or from a small XML file. Load looks for the
// file first, then parses it and overwrites only the attributes present, so absent ones keep the
// defaults from Create. A missing file, broken XML, a malformed value or a texture that does not
// load gives null instead of a half-filled material.
std::shared_ptr<Material> Material::Create(std::string name) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  return m;
}

std::shared_ptr<Material> Material::Clone() const { return std::make_shared<Material>(*this); }

namespace {
bool ParsePair(const char* text, Vector2& out) {
  std::istringstream in{std::string(text)};
  // The classic locale keeps the point as decimal separator whatever the program's global locale
  // is.
  in.imbue(std::locale::classic());
  return static_cast<bool>(in >> out.x >> out.y);
}
bool ParseColor(std::string_view text, Color& out) {
  // Exactly '#' and eight hex digits, alpha last: "#FF800040" becomes 1, 0.502, 0, 0.251.
  if (text.size() != 9 || text[0] != '#') return false;
  unsigned v[4];
  for (int i = 0; i < 4; ++i) {
    std::string part(text.substr(1 + 2 * static_cast<size_t>(i), 2));
    char* end = nullptr;
    v[i] = static_cast<unsigned>(std::strtoul(part.c_str(), &end, 16));
    // strtoul stops at the first character it cannot use, so anything left over marks a bad digit.
    if (!end || *end) return false;
  }
  out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
  return true;
}
}  // namespace

std::shared_ptr<Material> Material::Load(std::string_view path) {
  std::string file = Resources::FindFile(path, ResourceKind::Text);
  if (file.empty()) {
    // These names work without a file, but a file found under the same path takes precedence.
    if (path == "Line2DRenderer-Default" || path == "Sprites-Default") return Create(std::string(path));
    Log::Error("Material not found: " + std::string(path));
    return nullptr;
  }
  auto text = Resources::LoadText(path);
  pugi::xml_document doc;
  pugi::xml_node root;
  if (text && doc.load_buffer(text->data(), text->size(), pugi::parse_default, pugi::encoding_utf8)) {
    root = doc.child("material");
  }
  if (!root) {
    Log::Error("Material is broken: " + std::string(path));
    return nullptr;
  }
  auto m = Create(std::string(path));
  // An empty texture attribute counts as no texture, not as an error.
  if (auto a = root.attribute("texture"); a && *a.value()) {
    m->mainTexture = Atlas::LoadTexture(a.value());
    if (!m->mainTexture) return nullptr;
  }
  bool ok = true;
  if (auto a = root.attribute("color")) ok = ok && ParseColor(a.value(), m->color);
  if (auto a = root.attribute("offset")) ok = ok && ParsePair(a.value(), m->mainTextureOffset);
  if (auto a = root.attribute("scale")) ok = ok && ParsePair(a.value(), m->mainTextureScale);
  if (!ok) {
    Log::Error("Material is broken: " + std::string(path));
    return nullptr;
  }
  return m;
}

}  // namespace Engine
