// The game's pictures as the built game loads them: every picture or material a scene or
// template names exists and draws something, every song's scenery is in its atlas, the lanes'
// note heads keep clearly different colours from their neighbours, and no gradient is written in
// a form the rasteriser draws flat.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Atlas.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "gamescene/guitar/GuitarController.h"
#include "gamescene/guitar/StringController.h"
#include "gamescene/notes/NoteController.h"
#include "savedata/SongsDataContainer.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

const fs::path ASSETS = GG_BUILD_ASSETS_DIR;

bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool IsPicturePath(const std::string& res) {
  return res.rfind("Sprites/", 0) == 0 || res.rfind("Textures/", 0) == 0;
}

bool IsMaterialPath(const std::string& res) { return res.rfind("Materials/", 0) == 0; }

// Paths named by `res` attributes anywhere in the scenes and templates that `wanted` accepts,
// with the file that names them first.
std::map<std::string, std::string> References(bool (*wanted)(const std::string&)) {
  std::map<std::string, std::string> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ASSETS)) {
    const std::string relative = fs::relative(entry.path(), ASSETS).generic_string();
    if (!EndsWith(relative, ".scene.xml") && !EndsWith(relative, ".template.xml")) continue;
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(entry.path().c_str())) << relative;
    for (const pugi::xpath_node& node : document.select_nodes("//*[@res]")) {
      const std::string res = node.node().attribute("res").value();
      if (wanted(res)) found.emplace(res, relative);
    }
  }
  return found;
}

// Loads one sprite and checks it has an area and at least one visible pixel.
void ExpectDrawableSprite(const std::string& path, const std::string& namedBy) {
  Engine::LogCapture log;
  std::shared_ptr<Engine::Sprite> sprite = Engine::Atlas::LoadSprite(path);
  ASSERT_NE(sprite, nullptr) << path << " (named by " << namedBy << ")";
  for (const Engine::LogEntry& e : log.Entries())
    EXPECT_NE(e.level, Engine::LogLevel::Error) << path << ": " << e.text;
  ASSERT_NE(sprite->texture(), nullptr) << path;
  const Engine::Rect rect = sprite->rect();
  EXPECT_GT(rect.width, 0) << path;
  EXPECT_GT(rect.height, 0) << path;
  const Engine::Texture& texture = *sprite->texture();
  const std::vector<std::uint8_t>& rgba = texture.Pixels();
  // Sprite rectangles count from the bottom; the texture's rows from the top.
  const int x0 = static_cast<int>(rect.x), x1 = static_cast<int>(rect.x + rect.width);
  const int yTop = texture.height() - static_cast<int>(rect.y + rect.height);
  const int yBottom = texture.height() - static_cast<int>(rect.y);
  bool visible = false;
  for (int y = std::max(yTop, 0); y < std::min(yBottom, texture.height()) && !visible; ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, texture.width()) && !visible; ++x)
      visible = rgba[(static_cast<std::size_t>(y) * texture.width() + x) * 4 + 3] > 0;
  EXPECT_TRUE(visible) << path << " draws nothing";
}

TEST(Art, EveryPictureNamedByAScenesOrTemplateLoadsAndDrawsSomething) {
  ASSERT_TRUE(fs::is_directory(ASSETS)) << ASSETS;
  Support::Harness harness;
  Engine::Resources::SetRoot(ASSETS.string());
  const std::map<std::string, std::string> references = References(IsPicturePath);
  // The play field, its effects, the counters and the scenery all name pictures.
  for (const char* path : {"Sprites/Note0", "Sprites/NeckFarEnd", "Sprites/Fx/Spark",
                           "Sprites/Fx/Bolt", "Sprites/Fx/Glow", "Sprites/Hud/BonusRing"})
    EXPECT_TRUE(references.count(path)) << path;
  for (const auto& [path, namedBy] : references) ExpectDrawableSprite(path, namedBy);
}

TEST(Art, EveryMaterialNamedByATemplateLoadsWithAPictureThatDraws) {
  Support::Harness harness;
  Engine::Resources::SetRoot(ASSETS.string());
  const std::map<std::string, std::string> references = References(IsMaterialPath);
  // The held-note tails draw the beam picture.
  EXPECT_TRUE(references.count("Materials/NoteTail"));
  for (const auto& [path, namedBy] : references) {
    Engine::LogCapture log;
    std::shared_ptr<Engine::Material> material = Engine::Material::Load(path);
    ASSERT_NE(material, nullptr) << path << " (named by " << namedBy << ")";
    for (const Engine::LogEntry& e : log.Entries())
      EXPECT_NE(e.level, Engine::LogLevel::Error) << path << ": " << e.text;
    ASSERT_NE(material->mainTexture, nullptr) << path;
    const std::vector<std::uint8_t>& rgba = material->mainTexture->Pixels();
    bool visible = false;
    for (std::size_t i = 3; i < rgba.size() && !visible; i += 4) visible = rgba[i] > 0;
    EXPECT_TRUE(visible) << path << " draws nothing";
  }
}

TEST(Art, EveryPictureFileLoadsAndDrawsSomething) {
  // Pictures drawn ahead of the templates that will use them are checked too.
  Support::Harness harness;
  Engine::Resources::SetRoot(ASSETS.string());
  int pictures = 0;
  for (const char* folder : {"Sprites", "Textures"}) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ASSETS / folder)) {
      if (entry.path().extension() != ".svg" && entry.path().extension() != ".png") continue;
      std::string path = fs::relative(entry.path(), ASSETS).generic_string();
      path.resize(path.size() - 4);
      ExpectDrawableSprite(path, "the folder");
      ++pictures;
    }
  }
  EXPECT_GT(pictures, 0);
}

TEST(Art, EverySongsSceneryIsInItsAtlas) {
  Support::Harness harness;
  Engine::Resources::SetRoot(ASSETS.string());
  auto catalogue = Zorvan::GuitarGame::SaveData::SongsDataContainer::LoadSongsFromXml();
  ASSERT_TRUE(catalogue.has_value());
  std::set<std::string> stages;
  for (const auto& song : catalogue->Songs) {
    ASSERT_TRUE(song.BackgroundAtlas && song.BackgroundSprite) << song.id;
    const std::string path = "Textures/" + *song.BackgroundAtlas + "#" + *song.BackgroundSprite;
    stages.insert(path);
    ExpectDrawableSprite(path, "song " + std::to_string(song.id));
  }
  EXPECT_EQ(stages.size(), 6u);
}

// --- The neck's far end ---------------------------------------------------------------------

float AttributeY(const pugi::xml_node& node) {
  std::istringstream in(node.attribute("position").value());
  float x = 0, y = 0;
  in >> x >> y;
  return y;
}

int SortingOrder(const pugi::xml_node& object) {
  return object.select_node(".//sortingOrder").node().text().as_int();
}

TEST(Art, TheNecksFarEndHidesWhatScrollsAboveWhereNotesComeFrom) {
  using Zorvan::GuitarGame::Game::GuitarController;
  using Zorvan::GuitarGame::Game::NoteController;
  using Zorvan::GuitarGame::Game::StringController;
  Support::Harness harness;
  Engine::Resources::SetRoot(ASSETS.string());
  pugi::xml_document scene, lane, noteLong;
  ASSERT_TRUE(scene.load_file((ASSETS / "Scenes/GameScene.scene.xml").c_str()));
  ASSERT_TRUE(lane.load_file((ASSETS / "Prefabs/Lane.template.xml").c_str()));
  ASSERT_TRUE(noteLong.load_file((ASSETS / "Prefabs/NoteLong.template.xml").c_str()));
  const pugi::xml_node neck =
      scene.select_node("/scene/object[@name='Guitar']/object[@name='Background']").node();
  const pugi::xml_node farEnd = neck.select_node("object[@name='FarEnd']").node();
  ASSERT_TRUE(farEnd) << "Guitar/Background/FarEnd";
  const pugi::xml_node path = lane.select_node("//object[@name='Path']").node();
  const pugi::xml_node stripes = lane.select_node("//object[@name='Stripes']").node();
  const pugi::xml_node tail = noteLong.select_node("//object[@name='Line']").node();

  // The far end is its fade and, above it, a tiled dark strip (a child of the fade).
  const pugi::xml_node dark = farEnd.select_node("object[@name='Dark']").node();
  ASSERT_TRUE(dark) << "Guitar/Background/FarEnd/Dark";
  std::shared_ptr<Engine::Sprite> picture = Engine::Atlas::LoadSprite(
      farEnd.child("component").child("sprite").attribute("res").value());
  ASSERT_TRUE(picture && picture->texture());
  std::shared_ptr<Engine::Sprite> stripe = Engine::Atlas::LoadSprite(
      stripes.select_node(".//sprite").node().attribute("res").value());
  ASSERT_TRUE(stripe);
  std::shared_ptr<Engine::Sprite> darkTile = Engine::Atlas::LoadSprite(
      dark.select_node(".//sprite").node().attribute("res").value());
  ASSERT_TRUE(darkTile);
  EXPECT_STREQ(dark.select_node(".//drawMode").node().text().get(), "Tiled");
  std::istringstream darkSize(dark.select_node(".//size").node().text().get());
  float darkWidth = 0, darkHeight = 0;
  darkSize >> darkWidth >> darkHeight;
  const std::vector<std::uint8_t>& tile = darkTile->texture()->Pixels();
  for (std::size_t i = 3; i < tile.size(); i += 4) ASSERT_EQ(tile[i], 255) << "the dark tile is opaque";

  // Heights on the guitar. The far end's opaque part (its middle column) must start no higher
  // than where notes appear and reach past the stripes' highest edge and the top of the tallest
  // view (a big 9:21 screen: the fit shows 14 / aspect units above a point 0.5 under the guitar).
  const float centre = AttributeY(neck) + AttributeY(farEnd);
  const float height = picture->rect().height / picture->pixelsPerUnit();
  const float darkBottom = centre + AttributeY(dark) - darkHeight / 2;
  const float top = centre + AttributeY(dark) + darkHeight / 2;
  EXPECT_LE(darkBottom, centre + height / 2) << "no gap between the fade and the dark";
  const Engine::Texture& texture = *picture->texture();
  const int column = texture.width() / 2;
  auto alphaAt = [&](int rowFromBottom) {
    const std::size_t row = static_cast<std::size_t>(texture.height() - 1 - rowFromBottom);
    return texture.Pixels()[(row * texture.width() + column) * 4 + 3];
  };
  int opaqueRows = 0;  // counted up from the picture's bottom edge
  while (opaqueRows < texture.height() && alphaAt(opaqueRows) < 255) ++opaqueRows;
  const float opaqueFrom =
      std::min(darkBottom, centre - height / 2 + opaqueRows / picture->pixelsPerUnit());
  const float notesAppear =
      GuitarController::LANE_Y + AttributeY(path) + NoteController::PATH_TOP_Y;
  EXPECT_LE(opaqueFrom, notesAppear + 0.01f);
  EXPECT_GT(opaqueFrom, notesAppear - 2) << "the fade should stay near the notes' entry";
  const float stripesTop = GuitarController::LANE_Y + AttributeY(stripes) +
                           stripe->rect().height / stripe->pixelsPerUnit() / 2;
  EXPECT_GE(top, stripesTop);
  EXPECT_GE(top, 0.5f + 14 / (9.0f / 21));

  // Drawn over the strings, frets and tails, under every note head.
  const pugi::xml_node string = stripes.parent().find_child_by_attribute("name", "String");
  EXPECT_GT(SortingOrder(farEnd), SortingOrder(string));
  EXPECT_GT(SortingOrder(farEnd), SortingOrder(stripes));
  EXPECT_GT(SortingOrder(farEnd), SortingOrder(tail));
  EXPECT_LT(SortingOrder(farEnd), StringController::MIN_NOTE_SORT_ORDER);
  EXPECT_EQ(SortingOrder(dark), SortingOrder(farEnd));
}

// --- Note colours ------------------------------------------------------------------------------

struct Lab {
  double l, a, b;
};

Lab ToLab(const std::array<double, 3>& rgb) {
  auto linear = [](double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double r = linear(rgb[0]), g = linear(rgb[1]), b = linear(rgb[2]);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// Colour difference as the eye judges it (CIE 1976): about 2.3 is just noticeable, above 40
// two colours read as different hues or shades at a glance.
double Distance(const std::array<double, 3>& p, const std::array<double, 3>& q) {
  const Lab a = ToLab(p), b = ToLab(q);
  return std::sqrt((a.l - b.l) * (a.l - b.l) + (a.a - b.a) * (a.a - b.a) + (a.b - b.b) * (a.b - b.b));
}

constexpr double MIN_NEIGHBOUR_DISTANCE = 40;

// The colour a note head shows most: the commonest of its opaque, coloured pixels (grey rims,
// white highlights and shadows left out), averaged within its bucket.
std::array<double, 3> DominantColour(const Engine::Texture& texture) {
  std::map<int, std::array<double, 4>> buckets;  // r, g, b sums and count
  const std::vector<std::uint8_t>& p = texture.Pixels();
  for (std::size_t i = 0; i + 3 < p.size(); i += 4) {
    if (p[i + 3] < 200) continue;
    const int hi = std::max({p[i], p[i + 1], p[i + 2]}), lo = std::min({p[i], p[i + 1], p[i + 2]});
    if (hi < 40 || hi - lo < 0.35 * hi) continue;
    const int key = (p[i] >> 4) << 8 | (p[i + 1] >> 4) << 4 | (p[i + 2] >> 4);
    std::array<double, 4>& b = buckets[key];
    b[0] += p[i], b[1] += p[i + 1], b[2] += p[i + 2], b[3] += 1;
  }
  if (buckets.empty()) return {0, 0, 0};
  const auto best = std::max_element(buckets.begin(), buckets.end(), [](const auto& x, const auto& y) {
    return x.second[3] < y.second[3];
  });
  const std::array<double, 4>& b = best->second;
  return {b[0] / b[3], b[1] / b[3], b[2] / b[3]};
}

TEST(Art, TheBoundTellsCloseColoursFromDistinctOnes) {
  // Two reds a player would confuse on a falling note, and a red against a green.
  EXPECT_LT(Distance({232, 69, 74}, {240, 60, 40}), MIN_NEIGHBOUR_DISTANCE);
  EXPECT_GT(Distance({232, 69, 74}, {60, 200, 90}), MIN_NEIGHBOUR_DISTANCE);
  EXPECT_NEAR(Distance({10, 20, 30}, {10, 20, 30}), 0, 1e-9);
}

TEST(Art, EachLanesNoteColourDiffersClearlyFromItsNeighbours) {
  Support::Harness harness;
  Engine::Resources::SetRoot(ASSETS.string());
  // The lanes' note sprites in lane order, as the game scene lists them.
  pugi::xml_document scene;
  ASSERT_TRUE(scene.load_file((ASSETS / "Scenes/GameScene.scene.xml").c_str()));
  std::vector<std::string> notes;
  for (const pugi::xpath_node& item : scene.select_nodes("//noteSprites/item"))
    notes.push_back(item.node().attribute("res").value());
  ASSERT_EQ(notes.size(), 5u);

  std::vector<std::array<double, 3>> colours;
  for (const std::string& path : notes) {
    std::shared_ptr<Engine::Sprite> sprite = Engine::Atlas::LoadSprite(path);
    ASSERT_TRUE(sprite && sprite->texture()) << path;
    colours.push_back(DominantColour(*sprite->texture()));
    const std::array<double, 3>& c = colours.back();
    // A head that is mostly grey or black has no lane colour at all.
    EXPECT_GT(std::max({c[0], c[1], c[2]}), 100) << path;
  }
  for (std::size_t i = 0; i + 1 < colours.size(); ++i) {
    const double d = Distance(colours[i], colours[i + 1]);
    EXPECT_GT(d, MIN_NEIGHBOUR_DISTANCE) << notes[i] << " and " << notes[i + 1] << ": " << d;
  }
}

// --- Gradients ---------------------------------------------------------------------------------

// Gradient coordinates in the bounding box's units must be written as percentages: the
// rasteriser reads a bare 0..1 number as pixels, which squeezes the gradient into the picture's
// first pixel and fills the shape with the last stop's colour.
std::vector<std::string> FlatGradients(const std::string& svgText) {
  std::vector<std::string> flat;
  pugi::xml_document document;
  if (!document.load_string(svgText.c_str())) return {"(not XML)"};
  for (const char* kind : {"//linearGradient", "//radialGradient"}) {
    for (const pugi::xpath_node& node : document.select_nodes(kind)) {
      const pugi::xml_node g = node.node();
      if (std::string(g.attribute("gradientUnits").value()) == "userSpaceOnUse") continue;
      for (const char* name : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
        const std::string value = g.attribute(name).value();
        if (!value.empty() && value.back() != '%' && std::stod(value) != 0)
          flat.push_back(std::string(g.attribute("id").value()) + "." + name);
      }
    }
  }
  return flat;
}

TEST(Art, GradientsAreWrittenSoTheRasteriserDrawsThem) {
  EXPECT_EQ(FlatGradients(R"(<svg><linearGradient id="a" x1="0" x2="1"/></svg>)"),
            std::vector<std::string>{"a.x2"});
  EXPECT_TRUE(FlatGradients(R"(<svg><linearGradient id="a" x1="0%" x2="100%"/>)"
                            R"(<radialGradient id="b" cx="50%" r="50%"/>)"
                            R"(<linearGradient id="c" gradientUnits="userSpaceOnUse" x2="80"/></svg>)")
                  .empty());
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ASSETS)) {
    if (entry.path().extension() != ".svg") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(FlatGradients(text.str()), std::vector<std::string>{}) << entry.path();
  }
}

}  // namespace
