// Pictures loaded by resource path: the texture, the named sprites of its `NAME.sprite.xml`
// sidecar (one sprite for the whole picture without one); an SVG picture is rasterised only
// when drawn, each sprite's rectangle at the size it is drawn at. Loaded pictures are cached
// per runtime until unloaded. The sidecar format is described in docs/pictures.md.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Reflection.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace Engine {

class Atlas {
 public:
  // The picture at `path` (".svg" first, then ".png"); none when it is missing or does not
  // decode, after logging an error that names it.
  static std::shared_ptr<Atlas> Load(std::string_view path);
  // Every sprite of the picture, in sidecar order; empty when the picture cannot be loaded.
  static std::vector<std::shared_ptr<Sprite>> LoadAll(std::string_view path);
  // "path" gives the picture's first sprite, "path#name" the sprite of that name.
  static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
  static std::shared_ptr<Texture> LoadTexture(std::string_view path);
  // Drops cached pictures whose path or texture name matches; true when one was dropped.
  // Sprites still held elsewhere keep their pixels alive.
  static bool Unload(std::string_view pathOrTextureName);
  static void UnloadAll();

  // Builds a picture from file bytes (what Load does after reading the file); `sidecar` is
  // the text of the sidecar, empty when there is none.
  static std::shared_ptr<Atlas> FromBytes(std::string path, const std::vector<std::uint8_t>& bytes,
                                          bool isSvg, std::string_view sidecar);

  const std::string& path() const { return path_; }
  const std::string& name() const { return name_; }  // last part of the path
  int width() const { return width_; }    // the picture's own pixels
  int height() const { return height_; }
  bool IsVector() const;
  const std::shared_ptr<Texture>& texture() const;
  const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }
  // The sprite of that name; none when absent.
  std::shared_ptr<Sprite> Find(std::string_view spriteName) const;

 private:
  Atlas() = default;
  std::string path_, name_;
  int width_ = 0, height_ = 0;
  std::shared_ptr<detail::PictureSource> source_;
  std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace Engine
