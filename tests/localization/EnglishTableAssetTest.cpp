// The packaged English table: every identifier that code asks for and every one that a packaged
// scene or template names is in it, once, with a text.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "localization/LocalizationManager.h"
#include "localization/ResourceIds.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;
using Zorvan::Utils::Localization::LocalizationManager;

const fs::path ASSETS = GG_BUILD_ASSETS_DIR;

bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Identifiers named in scene and template files: a LocalizedText's own, and those of texts held
// by other components (both are authored as <resourceId>), with the file that names each.
std::vector<std::pair<std::string, std::string>> AuthoredIds() {
  std::vector<std::pair<std::string, std::string>> ids;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ASSETS)) {
    const std::string file = entry.path().generic_string();
    if (!entry.is_regular_file() ||
        !(EndsWith(file, ".scene.xml") || EndsWith(file, ".template.xml")))
      continue;
    pugi::xml_document document;
    if (!document.load_file(entry.path().c_str())) continue;  // the assets test reports it
    for (const pugi::xpath_node& node : document.select_nodes("//resourceId"))
      ids.emplace_back(node.node().text().get(),
                       fs::relative(entry.path(), ASSETS).generic_string());
  }
  return ids;
}

class EnglishTable : public testing::Test {
 protected:
  EnglishTable() {
    Engine::Resources::SetRoot(ASSETS.string());
    ids = LocalizationManager::Instance()->GetStringResourcesIdArray();
    table = {ids.begin(), ids.end()};
  }
  Support::Harness h;
  Engine::LogCapture log;  // made before the load, so that it sees the load's messages
  std::vector<std::string> ids;
  std::set<std::string> table;
};

TEST_F(EnglishTable, LoadsWithoutDuplicatesOrEmptyTexts) {
  EXPECT_TRUE(LocalizationManager::Instance()->ResourcesLoaded());
  EXPECT_FALSE(ids.empty());
  for (const Engine::LogEntry& e : log.Entries())
    EXPECT_NE(e.level, Engine::LogLevel::Error) << e.text;
  for (const std::string& id : ids) {
    const std::optional<std::string> text =
        LocalizationManager::Instance()->GetStringFromResources(id);
    ASSERT_TRUE(text) << id;
    EXPECT_FALSE(text->empty()) << id;
    EXPECT_NE(*text, id) << "the text of " << id << " is its identifier";
  }
}

TEST_F(EnglishTable, HoldsEveryIdentifierThatCodeAsksFor) {
  for (std::string_view id : Zorvan::Utils::Localization::ResourceIds::ALL)
    EXPECT_TRUE(table.count(std::string(id))) << id;
}

TEST_F(EnglishTable, HoldsEveryIdentifierThatAPackagedSceneOrTemplateNames) {
  // An empty identifier is allowed: such a label keeps its authored text.
  for (const auto& [id, file] : AuthoredIds()) {
    if (!id.empty()) {
      EXPECT_TRUE(table.count(id)) << file << ": " << id;
    }
  }
}

}  // namespace
