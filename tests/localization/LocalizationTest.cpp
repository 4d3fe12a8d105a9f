// Text lookup by identifier: loading a language's table once, its failures and retries, the
// language switch, and the components that fill labels, sprites and held texts from it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedSpriteRenderer.h"
#include "localization/LocalizedString.h"
#include "localization/LocalizedText.h"
#include "support/Harness.h"

namespace {

using Engine::LogLevel;
using Engine::SystemLanguage;
using Zorvan::Utils::Localization::LocalizationManager;
using Zorvan::Utils::Localization::LocalizedSpriteRenderer;
using Zorvan::Utils::Localization::LocalizedString;
using Zorvan::Utils::Localization::LocalizedText;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Joins the pairs in the order given and keeps repeats, which a map would lose; the tests on order
// and on repeated identifiers depend on that. The strings go in unescaped, so an identifier or
// value holding & or < would make the table malformed. No type attribute is written, so each entry
// counts as a text.
std::string Table(const Entries& entries) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root><Resources>\n";
  for (const auto& [id, value] : entries)
    xml += "  <SerializedResource id=\"" + id + "\"><Value>" + value +
           "</Value></SerializedResource>\n";
  return xml + "</Resources></Root>\n";
}

// The harness supplies the asset folder and the runtime, and the capture records what the manager
// logs. The tests write tables through WriteStrings first and look texts up afterwards, because
// loading waits for the first request.
class LocalizationTest : public testing::Test {
 protected:
  // SetEcho is a static switch that outlives the fixture, so the destructor turns it back on for
  // whichever test runs next.
  LocalizationTest() { Engine::Log::SetEcho(false); }
  ~LocalizationTest() override { Engine::Log::SetEcho(true); }

  // The folder name must keep this exact spelling: the manager reads from it, and changing it here
  // alone would turn each table into a missing file. Writing a language a second time replaces its
  // file.
  void WriteStrings(const std::string& language, const std::string& text) {
    h.Assets().Write("LocalizedResorces/Strings/" + language + ".xml", text);
  }
  // Fetches the instance on each call instead of storing it, because the manager belongs to the
  // running harness. The result is dereferenced unchecked, so a harness has to be alive.
  static LocalizationManager& Manager() { return *LocalizationManager::Instance(); }
  // Count matches part of a message, so the language is included to keep one language's failures
  // out of another's number.
  int LoadErrors(const std::string& language) const {
    return log.Count(LogLevel::Error,
                     "Error in loading localized strings for language " + language + ".");
  }

  // Declared before the capture, so it is built first and destroyed last: messages logged while
  // the harness starts are not in the log the tests count.
  Support::Harness h;
  Engine::LogCapture log;
};

TEST_F(LocalizationTest, TheFirstLookupLoadsTheTableOnceAndReloadingRereadsIt) {
  WriteStrings("English", Table({{"ok", "OK"}, {"yes", "Yes"}}));
  // Starting the runtime and writing the file load nothing; the lookup on the next line does.
  EXPECT_FALSE(Manager().ResourcesLoaded());
  EXPECT_EQ(Manager().GetStringFromResources("ok"), "OK");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Strings for language: English loaded."));

  // Later lookups answer from the table: a changed file is not seen until a reload.
  WriteStrings("English", Table({{"quit", "Quit"}, {"ok", "Fine"}}));
  // "yes" is no longer in the file at this point, so getting "Yes" proves that the answer came
  // from memory.
  EXPECT_EQ(Manager().GetStringFromResources("yes"), "Yes");
  // Identifiers come in file order, and asking for them without an argument does not read the file
  // again.
  EXPECT_EQ(Manager().GetStringResourcesIdArray(), (std::vector<std::string>{"ok", "yes"}));
  // Two lookups and one list request have been made, yet one load is logged.
  EXPECT_EQ(log.Count(LogLevel::Info, "loaded."), 1);

  // Passing true forces a fresh read. The new table replaces the old one instead of being merged
  // into it, so "yes" is gone, and "quit" before "ok" shows file order rather than alphabetical
  // order.
  EXPECT_EQ(Manager().GetStringResourcesIdArray(true), (std::vector<std::string>{"quit", "ok"}));
  EXPECT_EQ(Manager().GetStringFromResources("ok"), "Fine");
  EXPECT_EQ(Manager().GetStringFromResources("yes"), std::nullopt);
}

TEST_F(LocalizationTest, AMissingIdentifierGivesNoTextAndNamesItself) {
  WriteStrings("English", Table({{"ok", "OK"}, {"empty", ""}}));
  EXPECT_EQ(Manager().GetStringFromResources("OK"), std::nullopt);  // identifiers are exact
  // The message quotes the identifier as it was asked for, so a mistake in upper or lower case can
  // be seen in the log.
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "String resource not found: \"OK\" for language:English."));
  // An empty value is a text like any other, not a miss.
  EXPECT_EQ(Manager().GetStringFromResources("empty"), "");
  // Two lookups were made and one error was logged: "OK" missed, while "empty" was found with its
  // empty text.
  EXPECT_EQ(log.Count(LogLevel::Error, "String resource not found"), 1);
}

TEST_F(LocalizationTest, ARepeatedIdentifierKeepsItsFirstValueAndIsReportedEachTime) {
  WriteStrings("English", Table({{"a", "first"}, {"b", "B"}, {"a", "second"}, {"a", "third"}}));
  EXPECT_EQ(Manager().GetStringFromResources("a"), "first");
  // "a" stands in the table three times. The first is accepted and the other two are reported,
  // which gives 2.
  EXPECT_EQ(log.Count(LogLevel::Error, "Duplicated stringId value in language: English!!!"), 2);
  // The repeated identifier is listed once, at the place of its first entry.
  EXPECT_EQ(Manager().GetStringResourcesIdArray(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(LocalizationTest, SpritePathEntriesShareTheTableAndAnAbsentTypeIsAText) {
  WriteStrings("English", R"(<Root><Resources>
    <SerializedResource id="logo" type="SpritePath"><Value>Menu/Logo</Value></SerializedResource>
    <SerializedResource id="ok" type="String"><Value>OK</Value></SerializedResource>
    <SerializedResource id="no"><Value>No</Value></SerializedResource>
  </Resources></Root>)");
  // A sprite path comes back through the ordinary text lookup as the plain string from the file;
  // nothing is loaded from it here.
  EXPECT_EQ(Manager().GetStringFromResources("logo"), "Menu/Logo");
  EXPECT_EQ(Manager().GetStringFromResources("ok"), "OK");
  EXPECT_EQ(Manager().GetStringFromResources("no"), "No");
}

// Whatever is wrong with the file, lookups give no text and each one tries the load again, so a
// table that turns up later is used.
TEST(LocalizationFiles, ATableThatCannotBeReadIsRetriedByEveryLookup) {
  // An empty optional means that no file is written at all. The other rows fail at different
  // depths: XML that is never closed, well-formed XML under the wrong root, and a single entry of
  // unknown type, which makes the whole table fail and not just that entry.
  const std::vector<std::pair<const char*, std::optional<std::string>>> cases = {
      {"missing file", std::nullopt},
      {"not XML", "<Root><Resources>"},
      {"another root", "<Strings><Resources/></Strings>"},
      {"unknown type",
       R"(<Root><Resources><SerializedResource id="ok" type="Colour"><Value>OK</Value>
                          </SerializedResource></Resources></Root>)"},
  };
  // This test has no fixture because each row needs a fresh harness, so it switches the echo
  // itself. The checks in the loop are all EXPECT: a failing ASSERT would return from the test
  // before the echo is turned on again.
  Engine::Log::SetEcho(false);
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    Support::Harness h;  // a runtime of its own: a manager with nothing loaded
    Engine::LogCapture log;
    if (text) h.Assets().Write("LocalizedResorces/Strings/English.xml", *text);
    // Taken after this row's harness exists and valid only while that harness lives, hence inside
    // the loop.
    LocalizationManager& manager = *LocalizationManager::Instance();
    EXPECT_EQ(manager.GetStringFromResources("ok"), std::nullopt);
    EXPECT_EQ(manager.GetStringFromResources("ok"), std::nullopt);
    EXPECT_FALSE(manager.ResourcesLoaded());
    // Two lookups give two load errors: a failure is not remembered as a result, and the next
    // lookup reads the file again.
    EXPECT_EQ(
        log.Count(LogLevel::Error, "Error in loading localized strings for language English."), 2);

    // The manager stays the same and only the file changes, so the success below comes from the
    // retry and not from a new start.
    h.Assets().Write("LocalizedResorces/Strings/English.xml", Table({{"ok", "OK"}}));
    EXPECT_EQ(manager.GetStringFromResources("ok"), "OK");
    EXPECT_TRUE(manager.ResourcesLoaded());
  }
  Engine::Log::SetEcho(true);
}

TEST_F(LocalizationTest, SwitchingLanguageLoadsOnlyWhenTheLanguageChanges) {
  WriteStrings("English", Table({{"ok", "OK"}}));
  WriteStrings("German", Table({{"ok", "Gut"}}));

  // Nothing loaded yet: even the current language is loaded.
  EXPECT_TRUE(Manager().SetLanguage(SystemLanguage::English));
  // The same call as before now returns false, because English is loaded and there is nothing to
  // do.
  EXPECT_FALSE(Manager().SetLanguage(SystemLanguage::English));
  EXPECT_TRUE(
      log.Contains(LogLevel::Info, "New language is the same as old language. Nothing loaded."));

  EXPECT_TRUE(Manager().SetLanguage(SystemLanguage::German));
  EXPECT_EQ(Manager().CurrentLanguage(), SystemLanguage::German);
  EXPECT_EQ(Manager().GetStringFromResources("ok"), "Gut");
  // The check against the current language also holds for one reached by switching, not just for
  // the starting one.
  EXPECT_FALSE(Manager().SetLanguage(SystemLanguage::German));

  // A language without a table changes nothing: the texts in use stay.
  EXPECT_FALSE(Manager().SetLanguage(SystemLanguage::French));
  // SetLanguage returns false both for an unchanged language and for a failed load; the logged
  // error tells the two apart.
  EXPECT_EQ(LoadErrors("French"), 1);
  EXPECT_EQ(Manager().CurrentLanguage(), SystemLanguage::German);
  // The German table must survive the failed switch. Dropping it before the new one had loaded
  // would leave the game without texts.
  EXPECT_EQ(Manager().GetStringFromResources("ok"), "Gut");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Strings for language: German loaded."));
}

TEST_F(LocalizationTest, LabelsTakeTheirTextAtCreationAndKeepTheAuthoredOneOnAMiss) {
  WriteStrings("English", Table({{"quit", "Quit"}}));
  WriteStrings("German", Table({{"quit", "Beenden"}}));
  // Three labels with the same authored text differ only in their LocalizedText: an identifier in
  // the table, one that is not, and none at all. The component fills the Text on its own object
  // while the scene loads.
  h.LoadScene(R"(<scene>
    <object name="Found"><component type="RectTransform"/><component type="Text"><text>authored</text></component>
      <component type="LocalizedText"><resourceId>quit</resourceId></component></object>
    <object name="Missing"><component type="RectTransform"/><component type="Text"><text>authored</text></component>
      <component type="LocalizedText"><resourceId>nowhere</resourceId></component></object>
    <object name="NoId"><component type="RectTransform"/><component type="Text"><text>authored</text></component>
      <component type="LocalizedText"/></object>
  </scene>)");
  // Finds the label anew on each call, so every check reads the text as it is at that moment.
  auto label = [this](const char* path) {
    return h.Find(path)->GetComponent<Engine::UI::Text>()->text;
  };
  EXPECT_EQ(label("Found"), "Quit");
  EXPECT_EQ(label("Missing"), "authored");
  EXPECT_EQ(label("NoId"), "authored");
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "String resource not found: \"nowhere\" for language:English."));

  // A language change reaches a label only when it reloads.
  ASSERT_TRUE(Manager().SetLanguage(SystemLanguage::German));
  // The manager already answers in German here, but the label holds a copy of the text it took at
  // creation and is not told of the switch.
  EXPECT_EQ(label("Found"), "Quit");
  // Code that changes the language has to call this on the labels already on screen, or they stay
  // in the old one.
  h.Find("Found")->GetComponent<LocalizedText>()->ReloadResources();
  EXPECT_EQ(label("Found"), "Beenden");
}

TEST_F(LocalizationTest, HeldTextsFallBackToTheirDefaultAndFollowANewIdentifier) {
  WriteStrings("English", Table({{"rate", "Rate"}, {"no", "No"}}));
  // The default text comes first and the identifier second; swapped arguments would still compile,
  // since both are strings.
  LocalizedString found("Rate it", "rate"), missing("Later", "later"), none("Plain", "");
  // The table wins over the default: "Rate" is shown, not "Rate it".
  EXPECT_EQ(found.Text(), "Rate");
  EXPECT_EQ(missing.Text(), "Later");
  EXPECT_EQ(none.Text(), "Plain");
  EXPECT_EQ(log.Count(LogLevel::Error, "String resource not found"), 1);  // "" is not looked up

  // The next Text call answers for the new identifier, so no text from the old one is left behind.
  found.SetResourceId("no");
  EXPECT_EQ(found.Text(), "No");
  // A held text can be handed to the manager in place of an identifier and gives the same answer.
  EXPECT_EQ(Manager().GetStringFromResources(found), "No");
}

// An atlas of two named sprites, and a plain picture the renderers are authored with.
class LocalizedSpriteTest : public LocalizationTest {
 protected:
  LocalizedSpriteTest() {
    WriteStrings("English", Table({}));
    // The picture is 64 by 32, a red square on the left and a blue one on the right, so each half
    // can be cut out as one sprite.
    const char* svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">
      <rect width="32" height="32" fill="#f00"/><rect x="32" width="32" height="32" fill="#00f"/></svg>)";
    h.Assets().Write("LocalizedResorces/Atlases/English/Buttons.svg", svg);
    // The sprite list shares the picture's base name and folder. Its rectangles give x, y, width
    // and height: Play starts at x 0 and Stop at x 32. The language is a folder of the path, so
    // each language has atlases of its own.
    h.Assets().Write(
        "LocalizedResorces/Atlases/English/Buttons.sprite.xml",
        R"(<sprites><sprite name="Play" rect="0 0 32 32"/><sprite name="Stop" rect="32 0 32 32"/></sprites>)");
    // This picture has no sprite list, and its sprite goes by the file's name, which is why the
    // tests expect "Authored".
    h.Assets().Write(
        "Sprites/Authored.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)");
  }
  // Loads a scene with a single Button and returns its localizing component, which belongs to that
  // scene. With authored false the sprite element is left out, so the renderer starts with no
  // picture.
  LocalizedSpriteRenderer* Load(const std::string& atlas, const std::string& sprite,
                                bool authored = true) {
    h.LoadScene("<scene><object name=\"Button\"><component type=\"SpriteRenderer\">" +
                std::string(authored ? "<sprite res=\"Sprites/Authored\"/>" : "") +
                "</component><component type=\"LocalizedSpriteRenderer\"><atlasName>" + atlas +
                "</atlasName><spriteName>" + sprite + "</spriteName></component></object></scene>");
    return h.Find("Button")->GetComponent<LocalizedSpriteRenderer>();
  }
  // Dereferences the sprite unchecked, so a test with an empty renderer must rule out null before
  // calling it.
  std::string Shown() {
    return h.Find("Button")->GetComponent<Engine::SpriteRenderer>()->GetSprite()->name();
  }
};

TEST_F(LocalizedSpriteTest, ARendererShowsTheNamedSpriteOfItsLanguagesAtlas) {
  LocalizedSpriteRenderer* localized = Load("Buttons", "Stop");
  EXPECT_EQ(Shown(), "Stop");
  // The component also records the sprite it assigned, and that record has to agree with what the
  // renderer shows.
  EXPECT_EQ(localized->currentSpriteAssigned->name(), "Stop");
}

TEST_F(LocalizedSpriteTest, AMissingAtlasOrSpriteKeepsTheAuthoredPicture) {
  // The atlas exists but has no sprite of this name; the second load below names an atlas that
  // does not exist. Each case has its own message.
  Load("Buttons", "Pause");
  EXPECT_EQ(Shown(), "Authored");
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Sprite resource not found: Pause for language:English."));
  Load("Menus", "Play");
  EXPECT_EQ(Shown(), "Authored");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas not found: Menus for language:English."));
}

TEST_F(LocalizedSpriteTest, AnEmptyRendererIsFilledOnlyWhenItReloads) {
  LocalizedSpriteRenderer* localized = Load("Buttons", "Play", false);
  auto* renderer = h.Find("Button")->GetComponent<Engine::SpriteRenderer>();
  // The names are valid, but loading the scene leaves a renderer without an authored sprite empty;
  // it takes an explicit reload to fill it.
  EXPECT_EQ(renderer->GetSprite(), nullptr);
  localized->ReloadResources();
  // Fatal on purpose, since Shown would dereference a null sprite.
  ASSERT_NE(renderer->GetSprite(), nullptr);
  EXPECT_EQ(Shown(), "Play");
}

}  // namespace
