// Loading pictures by resource path: decoding, the sprite sidecar, half resolution and the
// per-runtime cache.
#include "engine/Atlas.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "PictureSource.h"
#include "SvgDocument.h"
#include "engine/Device.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"

namespace Engine {
namespace {

// Turns a resource path into an atlas: a texture plus the named sprites cut from it. Load looks in
// the runtime's cache, then reads the picture and the optional sidecar next to it, and FromBytes
// builds the result, which is cached only on success. The sprite and texture loaders go through
// Load, so they share one atlas per path while a runtime is current. Sprite rects stay in
// full-size picture units even when the texture is halved; UVs are fractions, so they fit both. A
// failed picture is logged and comes back as null, while a broken sidecar costs only its sprites.
constexpr size_t MAX_PICTURE_FILE_BYTES = 64u << 20;
constexpr int MAX_SIDECAR_SPRITES = 4096;

// The transparent comparator lets Load look up a string_view without building a std::string first.
struct PictureCache : Runtime::Service {
  std::map<std::string, std::shared_ptr<Atlas>, std::less<>> byPath;
};

// Null when no runtime is current. Load then still works but builds a new atlas on each call, and
// the unload methods have nothing to do.
PictureCache* Cache() {
  Runtime* r = Runtime::CurrentOrNull();
  return r ? &r->GetService<PictureCache>() : nullptr;
}

// None when the file cannot be opened or sized, or is larger than the limit; an empty file gives
// an empty string instead.
std::optional<std::string> ReadFile(const std::string& file, size_t limit) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  // tellg reports failure as -1, so the sign is tested before the cast to size_t. The limit is
  // applied before the buffer is allocated.
  if (size < 0 || static_cast<size_t>(size) > limit) return std::nullopt;
  in.seekg(0);
  std::string data(static_cast<size_t>(size), '\0');
  in.read(data.data(), size);
  return data;
}

std::string LastPart(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Reads whitespace-separated numbers into consecutive floats starting at out, so callers pass the
// first member of a vector or rect. Text after the last wanted number is ignored. "0.5 1" fills
// two values, while "0.5,1" fails at the comma. On failure the earlier values may already be
// overwritten.
bool ParseFloats(const char* text, float* out, int count) {
  std::istringstream in{std::string(text)};
  // Keeps the decimal point a '.' whatever the program's global locale is.
  in.imbue(std::locale::classic());
  for (int i = 0; i < count; ++i) {
    if (!(in >> out[i]) || !std::isfinite(out[i])) return false;
  }
  return true;
}

// The size a PNG declares in its header, read before decoding so that a hostile file cannot make
// the decoder allocate gigabytes; none when the bytes are not a PNG.
std::optional<std::pair<double, double>> PngDeclaredSize(const std::vector<std::uint8_t>& b) {
  static const std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Width sits at bytes 16 to 19 and height at 20 to 23, hence the minimum of 24 bytes.
  if (b.size() < 24 || !std::equal(SIGNATURE, SIGNATURE + 8, b.begin())) return std::nullopt;
  auto be32 = [&b](size_t at) {
    // Most significant byte first: 0, 0, 2, 0 gives 2 * 256 = 512.
    return (long{b[at]} << 24) | (long{b[at + 1]} << 16) | (long{b[at + 2]} << 8) | long{b[at + 3]};
  };
  return std::pair{static_cast<double>(be32(16)), static_cast<double>(be32(20))};
}

// One sprite as the sidecar describes it, in full-size picture pixels. The initial pivot and ppu
// apply when neither the root nor the sprite sets them.
struct SidecarSprite {
  std::string name;
  Rect rect;  // top-left origin as authored
  Vector2 pivot{0.5f, 0.5f};
  float ppu = 100;
};

// Reads the sidecar; false (with the reason) when it is broken.
bool ParseSidecar(std::string_view text, int width, int height, std::vector<SidecarSprite>& out,
                  SidecarSprite& defaults, std::string& error) {
  pugi::xml_document doc;
  pugi::xml_parse_result ok = doc.load_buffer(text.data(), text.size(), pugi::parse_default,
                                              pugi::encoding_utf8);
  if (!ok) {
    error = ok.description();
    return false;
  }
  pugi::xml_node root = doc.child("sprites");
  if (!root) {
    error = "the root element is not <sprites>";
    return false;
  }
  // Used for the root and for each sprite. An absent attribute leaves the value already in s,
  // which is how the root's settings reach the sprites. The comma expressions set the error text
  // and return false.
  auto readCommon = [&error](pugi::xml_node n, SidecarSprite& s) {
    if (auto a = n.attribute("pixelsPerUnit")) {
      float v;
      if (!ParseFloats(a.value(), &v, 1) || v <= 0) return error = "bad pixelsPerUnit", false;
      s.ppu = v;
    }
    if (auto a = n.attribute("pivot")) {
      if (!ParseFloats(a.value(), &s.pivot.x, 2)) return error = "bad pivot", false;
    }
    return true;
  };
  // Has to run before the loop, because each sprite starts as a copy of defaults.
  if (!readCommon(root, defaults)) return false;
  for (pugi::xml_node n : root.children("sprite")) {
    if (static_cast<int>(out.size()) >= MAX_SIDECAR_SPRITES) {
      error = "too many sprites";
      return false;
    }
    SidecarSprite s = defaults;
    s.name = n.attribute("name").value();
    if (s.name.empty()) return error = "a sprite without a name", false;
    // A missing rect attribute reads as empty text and fails here too. The 0.01 slack accepts
    // fractional rects that overshoot the right or bottom edge by rounding: in a picture 256 wide,
    // xMax may reach 256.01.
    if (!ParseFloats(n.attribute("rect").value(), &s.rect.x, 4) || s.rect.width <= 0 ||
        s.rect.height <= 0 || s.rect.x < 0 || s.rect.y < 0 || s.rect.xMax() > width + 0.01f ||
        s.rect.yMax() > height + 0.01f) {
      error = "sprite '" + s.name + "' has a rect outside the picture";
      return false;
    }
    if (!readCommon(n, s)) return false;
    out.push_back(std::move(s));
  }
  return true;
}

}  // namespace

bool Atlas::IsVector() const { return source_ && source_->svg; }
// Returns a reference, so an atlas without a source needs the static empty pointer to refer to.
const std::shared_ptr<Texture>& Atlas::texture() const {
  static const std::shared_ptr<Texture> none;
  return source_ ? source_->base : none;
}

// Case-sensitive linear search. The sidecar may repeat a name, and then the first sprite in file
// order wins.
std::shared_ptr<Sprite> Atlas::Find(std::string_view spriteName) const {
  for (const auto& s : sprites_) {
    if (s->name() == spriteName) return s;
  }
  return nullptr;
}

std::shared_ptr<Atlas> Atlas::FromBytes(std::string path, const std::vector<std::uint8_t>& bytes,
                                        bool isSvg, std::string_view sidecar) {
  // Checked before the kind of picture is known, so without a codec an SVG is refused as well.
  ImageCodec* codec = ImageCodec::Current();
  if (!codec) {
    Log::Error("Picture could not be decoded (no image codec installed): " + path);
    return nullptr;
  }
  auto source = std::make_shared<detail::PictureSource>();
  source->name = LastPart(path);
  // Read once and kept with the source, so a later decode halves the pixels just as this one did,
  // even if the quality setting has changed since.
  source->halfResolution = QualitySettings::TextureLimit() >= 1;
  if (isSvg) {
    // Its size from its own attributes: nothing is rasterised until it is drawn (or read), and
    // then at a size we chose.
    detail::SvgDocument::Refusal refusal;
    auto document = detail::SvgDocument::Read(bytes, refusal);
    if (!document) {
      if (refusal == detail::SvgDocument::Refusal::TooLarge) Log::Error("Picture is too large: " + path);
      else if (refusal == detail::SvgDocument::Refusal::NoSize)
        Log::Error("Picture could not be decoded: " + path + " (it declares no size)");
      else Log::Error("Picture could not be decoded: " + path);
      return nullptr;
    }
    // Rounded to whole pixels and never below 1: a declared width of 0.4 rounds to 0 and becomes
    // 1, which keeps the UV divisions below valid.
    source->width = std::max(1, static_cast<int>(std::lround(document->Width())));
    source->height = std::max(1, static_cast<int>(std::lround(document->Height())));
    source->svg = std::make_shared<const detail::SvgDocument>(std::move(*document));
    const int scale = source->halfResolution ? 2 : 1;
    // The region covers the whole picture; only the output shrinks at half resolution. A 301 by 1
    // picture gives 150 by 1, the max saving the height from becoming 0.
    source->base = source->Rasterise({0, 0, static_cast<float>(source->width), static_cast<float>(source->height)},
                                     std::max(1, source->width / scale), std::max(1, source->height / scale));
  } else {
    if (auto declared = PngDeclaredSize(bytes); declared && (declared->first > MAX_PICTURE_SIDE ||
                                                             declared->second > MAX_PICTURE_SIDE)) {
      Log::Error("Picture is too large: " + path);
      return nullptr;
    }
    std::optional<Image> image = codec->DecodeRaster(bytes);
    // Repeats the size limit on the decoded image, since the header check above covers only PNG.
    if (!image || image->width <= 0 || image->height <= 0 || image->width > MAX_PICTURE_SIDE ||
        image->height > MAX_PICTURE_SIDE) {
      Log::Error("Picture could not be decoded: " + path);
      return nullptr;
    }
    // The full size, taken before any halving: the sidecar is checked against it and the sprite
    // rects are measured in it.
    source->width = image->width;
    source->height = image->height;
    auto decoded = Texture::Create(image->width, image->height, std::move(image->rgba), source->name);
    if (source->halfResolution) decoded = decoded->HalfSize();
    // Kept compressed: the pixels are decoded again if read after they went to the device.
    const bool half = source->halfResolution;
    // A copy owned by the callback, because bytes belongs to the caller and may be gone when the
    // pixels are asked for again.
    auto file = std::make_shared<const std::vector<std::uint8_t>>(bytes);
    // Taken after halving; the callback compares a later decode with these numbers.
    const int w = decoded->width(), h = decoded->height();
    source->base = Texture::CreateDeferred(
        w, h,
        [file, half, w, h, first = std::make_shared<std::vector<std::uint8_t>>(decoded->Pixels())]() {
          // The first call hands over the pixels decoded above and leaves the buffer empty, so
          // they are not held twice. Later calls find it empty and decode the file again. The
          // buffer sits behind a shared_ptr so that copies of the callback agree on whether it was
          // used.
          if (!first->empty()) return std::exchange(*first, {});
          ImageCodec* c = ImageCodec::Current();
          auto again = c ? c->DecodeRaster(*file) : std::nullopt;
          if (!again) return std::vector<std::uint8_t>{};
          auto t = Texture::Create(again->width, again->height, std::move(again->rgba));
          if (half) t = t->HalfSize();
          // Pixels of another size would not fit the texture, so a mismatch is answered like a
          // failed decode, with an empty vector.
          return t->width() == w && t->height() == h ? t->Pixels() : std::vector<std::uint8_t>{};
        },
        source->name);
  }

  std::vector<SidecarSprite> entries;
  SidecarSprite defaults;
  if (!sidecar.empty()) {
    std::string error;
    if (!ParseSidecar(sidecar, source->width, source->height, entries, defaults, error)) {
      Log::Error("Picture sidecar is broken: " + path + ".sprite.xml: " + error);
      // Sprites parsed before the error are dropped too, and the defaults reset, so a broken
      // sidecar acts like a missing one.
      entries.clear();
      defaults = SidecarSprite{};
    }
  }
  // Without listed sprites the whole picture becomes one sprite named after the file. A valid
  // sidecar with only root attributes still sets its pivot and pixels per unit.
  if (entries.empty()) {
    defaults.name = source->name;
    defaults.rect = {0, 0, static_cast<float>(source->width), static_cast<float>(source->height)};
    entries.push_back(defaults);
  }

  std::shared_ptr<Atlas> atlas(new Atlas());
  atlas->path_ = std::move(path);
  atlas->name_ = source->name;
  atlas->width_ = source->width;
  atlas->height_ = source->height;
  atlas->source_ = source;
  float W = static_cast<float>(source->width), H = static_cast<float>(source->height);
  for (const SidecarSprite& s : entries) {
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->name_ = s.name;
    sprite->texture_ = source->base;
    // Each sprite shares ownership of the source, so it stays usable after the atlas is unloaded.
    sprite->source_ = source;
    // Authored from the top-left corner; sprites count from the bottom-left.
    sprite->rect_ = {s.rect.x, H - s.rect.y - s.rect.height, s.rect.width, s.rect.height};
    sprite->uv_ = {sprite->rect_.x / W, sprite->rect_.y / H, s.rect.width / W, s.rect.height / H};
    sprite->pivot_ = s.pivot;
    sprite->pixelsPerUnit_ = s.ppu;
    atlas->sprites_.push_back(std::move(sprite));
  }
  return atlas;
}

std::shared_ptr<Atlas> Atlas::Load(std::string_view path) {
  PictureCache* cache = Cache();
  if (cache) {
    auto it = cache->byPath.find(path);
    if (it != cache->byPath.end()) return it->second;
  }
  std::string file = Resources::FindFile(path, ResourceKind::Picture);
  if (file.empty()) {
    Log::Error("Picture not found: " + std::string(path));
    return nullptr;
  }
  auto data = ReadFile(file, MAX_PICTURE_FILE_BYTES);
  if (!data) {
    Log::Error("Picture could not be read: " + std::string(path));
    return nullptr;
  }
  // Tests the file that was found, not the requested path, and is case-sensitive.
  bool isSvg = file.size() >= 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
  // The picture's extension is replaced, not extended: icons.png looks for icons.sprite.xml.
  std::string sidecarFile = file.substr(0, file.rfind('.')) + ".sprite.xml";
  // A missing, unreadable or over 4 MiB sidecar becomes empty text, which FromBytes treats as no
  // sidecar.
  std::string sidecar = ReadFile(sidecarFile, 4u << 20).value_or(std::string());
  std::vector<std::uint8_t> bytes(data->begin(), data->end());
  auto atlas = FromBytes(std::string(path), bytes, isSvg, sidecar);
  // Failures are not remembered, so the next Load of the same path tries the file again.
  if (atlas && cache) cache->byPath.emplace(std::string(path), atlas);
  return atlas;
}

std::vector<std::shared_ptr<Sprite>> Atlas::LoadAll(std::string_view path) {
  auto atlas = Load(path);
  return atlas ? atlas->sprites() : std::vector<std::shared_ptr<Sprite>>{};
}

// Takes "picture#sprite", or just "picture" for its first sprite. The part before '#' is the cache
// key, so sprites of one picture share an atlas.
std::shared_ptr<Sprite> Atlas::LoadSprite(std::string_view path) {
  size_t hash = path.find('#');
  // Without a '#', hash is npos and substr returns the whole path.
  auto atlas = Load(path.substr(0, hash));
  if (!atlas || atlas->sprites().empty()) return nullptr;
  if (hash == std::string_view::npos) return atlas->sprites().front();
  auto sprite = atlas->Find(path.substr(hash + 1));
  if (!sprite) Log::Error("Sprite not found in picture: " + std::string(path));
  return sprite;
}

std::shared_ptr<Texture> Atlas::LoadTexture(std::string_view path) {
  auto atlas = Load(path);
  return atlas ? atlas->texture() : nullptr;
}

// A name is the last part of a path, so one call can drop several pictures from different folders.
// Only the cache's reference goes: atlases and sprites held elsewhere live on, and the next Load
// builds a new atlas.
bool Atlas::Unload(std::string_view pathOrTextureName) {
  PictureCache* cache = Cache();
  if (!cache) return false;
  return std::erase_if(cache->byPath, [&](const auto& entry) {
           return entry.first == pathOrTextureName || entry.second->name() == pathOrTextureName;
         }) > 0;
}

// Sprite paths may carry a '#name' part; texture paths are passed on whole.
std::shared_ptr<Sprite> ResourceTraits<Sprite>::Load(std::string_view path) { return Atlas::LoadSprite(path); }
std::shared_ptr<Texture> ResourceTraits<Texture>::Load(std::string_view path) { return Atlas::LoadTexture(path); }

void Atlas::UnloadAll() {
  if (PictureCache* cache = Cache()) cache->byPath.clear();
}

}  // namespace Engine
