// Scene and template files: authored fields, references, persistent calls and bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/PersistentEvent.h"
#include "engine/Reflection.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "support/Harness.h"

namespace {

// Feeds scene and template text to the loader and checks the objects, field values and log
// messages that come out. Panel reflects one field of each kind the tests need, so the element
// names in the text match the names it registers. Scenes come either directly from text or from
// files written into the harness's assets folder; a load by scene name takes effect in the
// following Step. Bad input is checked on two sides: what is logged, with file and line, and what
// is still loaded or left in place.
enum class Mood { Calm, Angry };

}  // namespace

// A specialisation of an Engine template cannot be declared inside the unnamed namespace, so that
// namespace is closed around it. It also has to come before Panel reflects a Mood.
template <>
struct Engine::EnumNames<Mood> {
  // Listed in the order of the enumerators: Calm is 0 and Angry is 1. A new enumerator needs its
  // name at the same position.
  static constexpr std::string_view names[] = {"Calm", "Angry"};
};

namespace {

// A plain struct rather than a component: its Reflect is not virtual, and its fields are read from
// elements nested inside the owner's field element.
struct Tuning {
  float gain = 1;
  std::vector<int> steps;
  void Reflect(Engine::Reflector& r) {
    r.Field("gain", gain);
    r.Field("steps", steps);
  }
};

class Panel : public Engine::Component {
 public:
  bool flag = false;
  int count = 0;
  double ratio = 0;
  std::string title;
  Mood mood = Mood::Calm;
  Engine::Vector3 offset;
  Engine::Color tint;
  Engine::Handle<Engine::GameObject> target;
  std::vector<Engine::Handle<Engine::GameObject>> targets;
  Tuning tuning;
  Engine::PersistentEvent onClick;
  int clicks = 0;
  int lastArg = 0;

  // The names given here are the element names used in scene text; an element with another name is
  // reported as an unknown field.
  void Reflect(Engine::Reflector& r) override {
    r.Field("flag", flag);
    r.Field("count", count);
    r.Field("ratio", ratio);
    r.Field("title", title);
    r.Field("mood", mood);
    r.Field("offset", offset);
    r.Field("tint", tint);
    r.Field("target", target);
    r.Field("targets", targets);
    r.Field("tuning", tuning);
    r.Field("onClick", onClick);
    // Registered names are what a call element gives as its method. The lambdas capture this, so
    // each one acts on the instance that registered it.
    r.Method("Clicked", [this] { ++clicks; });
    r.Method<int>("ClickedWith", [this](int v) { lastArg = v; });
  }
};
ENGINE_REGISTER_COMPONENT(Panel);

class SceneFiles : public ::testing::Test {
 protected:
  Support::Harness h;
};

// Only the loader fills in the values checked here, and each expected value differs from the
// default in Panel, so a field that was skipped would show.
TEST_F(SceneFiles, AuthoredFieldsOfEveryKindAreRead) {
  h.LoadScene(R"(<scene>
    <object name="Root" position="1 2 3" scale="2 2 2">
      <component type="Panel">
        <flag>true</flag><count>-7</count><ratio>0.25</ratio><title>Night Drive</title>
        <mood>Angry</mood><offset>0.5 -1 2</offset><tint>#FF800040</tint>
        <target ref="Root/Child"/>
        <targets><item ref="Root"/><item ref="Root/Child/Deep"/><item ref=""/></targets>
        <tuning><gain>0.5</gain><steps><item>1</item><item>2</item></steps></tuning>
        <onClick><call target="Root" component="Panel" method="Clicked"/>
                 <call target="Root" component="Panel" method="ClickedWith" arg="42" argType="int"/></onClick>
      </component>
      <object name="Child" active="false"><object name="Deep"/></object>
    </object></scene>)");
  Engine::GameObject* root = h.Find("Root");
  ASSERT_NE(root, nullptr);
  auto* p = root->GetComponent<Panel>();
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, -7);
  EXPECT_EQ(p->ratio, 0.25);
  EXPECT_EQ(p->title, "Night Drive");
  EXPECT_EQ(p->mood, Mood::Angry);
  EXPECT_EQ(p->offset, (Engine::Vector3{0.5f, -1, 2}));
  // The digits after # are read in pairs as red, green, blue and alpha: in FF800040 green is hex
  // 80, or 128, and alpha is hex 40, or 64.
  EXPECT_NEAR(p->tint.g, 128 / 255.f, 1e-6);
  EXPECT_NEAR(p->tint.a, 64 / 255.f, 1e-6);
  EXPECT_EQ(root->transform()->LocalPosition(), (Engine::Vector3{1, 2, 3}));
  // Find reaches inactive children.
  EXPECT_EQ(p->target.Get(), h.Find("Root/Child"));
  // An item with an empty reference still takes a place in the list, so there are three entries
  // and the last reads as none.
  ASSERT_EQ(p->targets.size(), 3u);
  EXPECT_EQ(p->targets[1].Get(), h.Find("Root/Child/Deep"));
  EXPECT_FALSE(p->targets[2]);
  EXPECT_EQ(p->tuning.gain, 0.5f);
  EXPECT_EQ(p->tuning.steps, (std::vector<int>{1, 2}));
  // One Invoke runs both authored calls: Clicked raises the counter to 1, and ClickedWith receives
  // 42 as an int.
  p->onClick.Invoke();
  EXPECT_EQ(p->clicks, 1);
  EXPECT_EQ(p->lastArg, 42);
}

TEST_F(SceneFiles, ErrorsNameTheFileLineAndElementAndTheRestStillLoads) {
  Engine::LogCapture log;
  // False means that errors were found, not that nothing was loaded: object A and its readable
  // fields exist afterwards.
  EXPECT_FALSE(Engine::SceneManager::LoadSceneFromText(R"(<scene>
    <object name="A">
      <component type="NoSuchType"/>
      <component type="Panel"><count>many</count><colour>#fff</colour><title>kept</title></component>
    </object></scene>)", "Broken", "Scenes/Broken.scene.xml"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Scenes/Broken.scene.xml:3: <component>: unknown component type 'NoSuchType'"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Scenes/Broken.scene.xml:4: <count>: expected a whole number"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Scenes/Broken.scene.xml:4: <colour>: unknown field"));
  EXPECT_EQ(h.Find("A")->GetComponent<Panel>()->title, "kept");
}

TEST_F(SceneFiles, MalformedTextAndMissingScenesKeepTheCurrentScene) {
  h.LoadScene(R"(<scene><object name="Current"/></scene>)", "Current");
  Engine::LogCapture log;
  // The object element is never closed, so the text is not well-formed and, unlike a bad field,
  // leaves the current scene untouched.
  EXPECT_FALSE(Engine::SceneManager::LoadSceneFromText("<scene><object name=\"x\"></scene>", "Bad", "Bad.scene.xml"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Bad.scene.xml: line 1"));
  h.Assets().Write("Scenes/Torn.scene.xml", "<scene><object");
  Engine::SceneManager::LoadScene("Torn");
  // Loading by name is deferred, so a torn or missing file only comes to light during the Step.
  // Each request gets a Step of its own.
  h.Step();
  Engine::SceneManager::LoadScene("Nowhere");
  h.Step();
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Scene not found: Nowhere"));
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Current");
  EXPECT_NE(h.Find("Current"), nullptr);
}

TEST_F(SceneFiles, TemplatesAreLoadedOnceAndInstantiatedWithTheirReferences) {
  // Paths inside a template start below its root object: "Icon" is the child of Note, whereas a
  // scene path begins with the name of a top-level object.
  h.Assets().Write("Prefabs/Note.template.xml", R"(<template>
    <object name="Note"><component type="Panel"><target ref="Icon"/><title>note</title></component>
      <object name="Icon"/></object></template>)");
  h.LoadScene(R"(<scene><object name="Pool"><component type="Panel"><target res="Prefabs/Note"/></component></object></scene>)");
  Engine::GameObject* prototype = h.Find("Pool")->GetComponent<Panel>()->target.Get();
  ASSERT_NE(prototype, nullptr);
  // The field's res attribute and a direct load lead to the same prototype object.
  EXPECT_EQ(prototype, Engine::LoadTemplate("Prefabs/Note"));
  EXPECT_FALSE(prototype->ActiveInHierarchy());
  Engine::GameObject* a = Engine::Instantiate(prototype, h.Find("Pool")->transform());
  Engine::GameObject* b = Engine::Instantiate(prototype);
  // Copies come out active although the prototype is inactive in its hierarchy.
  EXPECT_TRUE(a->ActiveInHierarchy());
  // Each copy's reference leads to its own Icon, not to the one in the prototype or in the other
  // copy.
  EXPECT_EQ(a->GetComponent<Panel>()->target.Get(), a->transform()->Find("Icon")->gameObject());
  EXPECT_EQ(b->GetComponent<Panel>()->target.Get(), b->transform()->Find("Icon")->gameObject());
  Engine::LogCapture log;
  EXPECT_EQ(Engine::LoadTemplate("Prefabs/Missing"), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Template not found: Prefabs/Missing"));
}

TEST_F(SceneFiles, TemplatesPlacingCopiesOfThemselvesAreRefused) {
  // Directly, through another template, and through a field: each was built without end.
  h.Assets().Write(
      "Prefabs/Self.template.xml",
      R"(<template><object name="Self"><object template="Prefabs/Self"/></object></template>)");
  h.Assets().Write(
      "Prefabs/Ping.template.xml",
      R"(<template><object name="Ping"><object template="Prefabs/Pong"/></object></template>)");
  h.Assets().Write(
      "Prefabs/Pong.template.xml",
      R"(<template><object name="Pong"><object template="Prefabs/Ping"/></object></template>)");
  h.Assets().Write("Prefabs/Spawner.template.xml", R"(<template><object name="Spawner">
    <component type="Panel"><target res="Prefabs/Spawner"/></component></object></template>)");
  for (const char* path : {"Prefabs/Self", "Prefabs/Ping", "Prefabs/Spawner"}) {
    Engine::LogCapture log;
    Engine::GameObject* prototype = Engine::LoadTemplate(path);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "places a copy of itself")) << path;
    ASSERT_NE(prototype, nullptr) << path;  // built without the copy of itself
    // Loading again returns the prototype already built instead of building another.
    EXPECT_EQ(Engine::LoadTemplate(path), prototype) << path;
  }
  // Only the placement that closes the loop is dropped: Ping keeps its Pong, and the Ping inside
  // that Pong is left out.
  EXPECT_TRUE(Engine::LoadTemplate("Prefabs/Ping")->transform()->Find("Pong") != nullptr);
}

TEST_F(SceneFiles, TemplatesMultiplyingIntoMillionsOfObjectsAreCut) {
  // Level n places ten copies of level n - 1: level 6 would be a million objects.
  for (int n = 1; n <= 6; ++n) {
    std::string text = "<template><object name=\"L" + std::to_string(n) + "\">";
    // Testing n inside the loop condition leaves level 1 without children. Level n then holds 1 +
    // 10 times the objects of level n - 1: 1, 11, 111, 1111, 11111 and, for level 6, 111111, which
    // is over the bound of 65536.
    for (int copy = 0; n > 1 && copy < 10; ++copy)
      text += "<object template=\"Prefabs/L" + std::to_string(n - 1) + "\"/>";
    h.Assets().Write("Prefabs/L" + std::to_string(n) + ".template.xml",
                     text + "</object></template>");
  }
  Engine::LogCapture log;
  Engine::GameObject* top = Engine::LoadTemplate("Prefabs/L6");
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                           "Prefabs/L6.template.xml:1: <object>: more than 65536 objects"));
  // The message appears once, however many placements are left out after the bound is reached.
  EXPECT_EQ(log.Count(Engine::LogLevel::Error, "more than 65536 objects"), 1);
  // The lambda calls itself through the captured variable, which therefore needs a declared type;
  // auto could not be used inside its own initialiser.
  std::function<size_t(const Engine::GameObject&)> count = [&](const Engine::GameObject& o) {
    size_t n = 1;
    for (const auto& child : o.Children()) n += count(*child);
    return n;
  };
  // Shifting 1 by 16 gives 65536, and a tree of exactly that size is still allowed.
  EXPECT_LE(count(*top), size_t{1} << 16);
  EXPECT_EQ(count(*Engine::LoadTemplate("Prefabs/L5")), 11111u);  // below the bound: whole
}

TEST_F(SceneFiles, ListItemThatCannotBeReadKeepsItsPlace) {
  // Lists are read by position (pool slots, lanes): a bad item must not move the ones after it.
  Engine::LogCapture log;
  EXPECT_FALSE(Engine::SceneManager::LoadSceneFromText(R"(<scene>
    <object name="Root"><component type="Panel">
      <targets><item ref="Root"/><item ref="Root/Missing"/><item ref="Root/Child"/></targets>
      <tuning><steps><item>1</item><item>two</item><item>3</item><item>99999999999</item></steps></tuning>
    </component><object name="Child"/></object></scene>)",
                                                       "Lists", "Lists.scene.xml"));
  auto* p = h.Find("Root")->GetComponent<Panel>();
  ASSERT_EQ(p->targets.size(), 3u);
  // The path that leads nowhere leaves an empty handle at index 1, so Root/Child stays at index 2.
  EXPECT_FALSE(p->targets[1]);
  EXPECT_EQ(p->targets[2].Get(), h.Find("Root/Child"));
  // An item that is not a number and one too large for an int both become 0 in their own places;
  // 99999999999 is far above 2147483647.
  EXPECT_EQ(p->tuning.steps, (std::vector<int>{1, 0, 3, 0}));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                           "Lists.scene.xml:3: <item>: no object at path 'Root/Missing'"));
  EXPECT_TRUE(
      log.Contains(Engine::LogLevel::Error, "Lists.scene.xml:4: <item>: number out of range"));
}

TEST(Resources, OversizedFilesAreRefusedBeforeTheyAreRead) {
  Support::Harness h;
  // Sparse files: as large as they say, without taking the disk.
  auto sparse = [&](const std::string& relative, std::uintmax_t size) {
    h.Assets().Write(relative, "");
    std::filesystem::resize_file(h.Assets().File(relative), size);
  };
  // 300 shifted left by 20 is 300 * 1048576 = 314572800, the byte count expected in the message.
  sparse("Audio/Huge easy.mid", std::uintmax_t{300} << 20);
  // One byte more than 16 MiB, so this fails if the limit for text is ever raised above 16 MiB.
  sparse("XmlData/Huge.xml", (std::uintmax_t{16} << 20) + 1);
  sparse("Scenes/Huge.scene.xml", (std::uintmax_t{16} << 20) + 1);
  Engine::LogCapture log;
  EXPECT_FALSE(Engine::Resources::LoadBytes("Audio/Huge easy"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Huge easy.mid is too large: 314572800 bytes"));
  EXPECT_FALSE(Engine::Resources::LoadText("XmlData/Huge"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Huge.xml is too large"));
  Engine::SceneManager::LoadScene("Huge");
  h.Step();
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Huge.scene.xml is too large"));

  // A file of countless empty elements is refused before it is built.
  std::string many = "<scene>";
  for (int i = 0; i < 70000; ++i) many += "<object/>";
  EXPECT_FALSE(
      Engine::SceneManager::LoadSceneFromText(many + "</scene>", "Many", "Many.scene.xml"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                           "Many.scene.xml: line 1: more than 65536 elements and attributes"));
}

TEST(Resources, ExtensionlessPathsStayInsideTheAssetsFolder) {
  Support::Harness h;
  h.Assets().Write("XmlData/GameData.xml", "<GameData/>");
  h.Assets().Write("Audio/Song1 easy.mid", "MThd");
  h.Assets().Write("secret.txt", "no");
  // Callers leave the extension out: the text lookup finds the .xml file, and the byte lookup
  // below finds the .mid file.
  EXPECT_EQ(Engine::Resources::LoadText("XmlData/GameData").value(), "<GameData/>");
  EXPECT_EQ(Engine::Resources::LoadBytes("Audio/Song1 easy")->size(), 4u);
  Engine::LogCapture log;
  EXPECT_FALSE(Engine::Resources::LoadText("XmlData/../secret"));
  EXPECT_FALSE(Engine::Resources::LoadText("/etc/passwd"));
  EXPECT_FALSE(Engine::Resources::LoadText("XmlData/Nothing"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Resource not found: XmlData/Nothing"));
}

}  // namespace

namespace {

TEST_F(SceneFiles, TemplateInstancesInAScenePlaceTheTemplateTreeWithOverrides) {
  h.Assets().Write("Prefabs/Lane.template.xml", R"(<template>
    <object name="Lane" position="0 0 5"><component type="Panel"><target ref="Button"/><count>3</count></component>
      <object name="Button"/></object></template>)");
  h.LoadScene(R"(<scene>
    <object name="Guitar">
      <object name="String0" template="Prefabs/Lane" position="-1 0 0"/>
      <object name="String1" template="Prefabs/Lane" active="false"><object name="Extra"/></object>
    </object>
    <object name="Pointer"><component type="Panel"><target ref="Guitar/String1/Button"/></component></object>
  </scene>)");
  Engine::GameObject* s0 = h.Find("Guitar/String0");
  Engine::GameObject* s1 = h.Find("Guitar/String1");
  ASSERT_NE(s0, nullptr);
  ASSERT_NE(s1, nullptr);
  // A position on the placing element replaces the template's own; String1 gives none and keeps 0
  // 0 5.
  EXPECT_EQ(s0->transform()->LocalPosition(), (Engine::Vector3{-1, 0, 0}));
  EXPECT_EQ(s1->transform()->LocalPosition(), (Engine::Vector3{0, 0, 5}));
  EXPECT_FALSE(s1->ActiveSelf());
  // Children written inside the placing element are added to those that come from the template.
  EXPECT_NE(h.Find("Guitar/String1/Extra"), nullptr);
  EXPECT_EQ(s0->GetComponent<Panel>()->target.Get(), h.Find("Guitar/String0/Button"));
  EXPECT_EQ(s0->GetComponent<Panel>()->count, 3);
  // A scene reference can lead into a template instance, even an inactive one, by the name given
  // where it was placed.
  EXPECT_EQ(h.Find("Pointer")->GetComponent<Panel>()->target.Get(), h.Find("Guitar/String1/Button"));
}

}  // namespace
