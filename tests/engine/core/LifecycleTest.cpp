// Hook order and timing: scene loads, run-time additions, enabling, disabling and destruction.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Reflection.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"
#include "support/Harness.h"

namespace {

// Has test components write "name.hook" strings into one shared list, so that each test can
// compare the exact hook sequence with an expected one. The harness loads scenes from text and
// steps frames, the hooks append to the list through Recorder, and Take hands the entries over and
// empties the list. Tests call Take just before the part they measure, because loading a scene
// already records Awake and OnEnable entries. Behaviour under test, such as destroying or
// disabling an object in mid-frame, is hung on the callbacks of a Recorder.
std::vector<std::string> calls;

// Records every hook as "<object>.<hook>"; tests hang behaviour on the hooks they need.
class Recorder : public Engine::Component {
 public:
  // Stays empty unless set by the scene text; Note then uses the object's name instead.
  std::string label;
  // Each is called after its hook has been noted, so whatever a callback sets off is listed behind
  // the hook that caused it, as in "Parent.Start", "Child.Awake".
  std::function<void(Recorder&)> onAwake, onStart, onUpdate, onEnable;

  void Reflect(Engine::Reflector& r) override { r.Field("label", label); }

 protected:
  void Awake() override { Note("Awake"); if (onAwake) onAwake(*this); }
  void OnEnable() override { Note("OnEnable"); if (onEnable) onEnable(*this); }
  void Start() override { Note("Start"); if (onStart) onStart(*this); }
  void Update() override { Note("Update"); if (onUpdate) onUpdate(*this); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    calls.push_back((label.empty() ? gameObject()->name() : label) + "." + hook);
  }
};
ENGINE_REGISTER_COMPONENT(Recorder);

// Adds nothing to Recorder but a type name of its own, which the execution-order table needs to
// tell it apart.
class Early : public Recorder {};
ENGINE_REGISTER_COMPONENT(Early);
// The comma expression turns the call into an initialiser, so the order is set during static
// initialisation, before a test loads a scene.
const bool earlyOrder = (Engine::TypeRegistry::SetExecutionOrder("Early", -10), true);

class Linker : public Engine::Component {
 public:
  Engine::Handle<Engine::GameObject> inside, outside;
  // The scene text gives this as an object path, "Original/Child", and it resolves to the Recorder
  // on that object.
  Engine::Handle<Recorder> child;
  int number = 0;
  void Reflect(Engine::Reflector& r) override {
    r.Field("inside", inside);
    r.Field("outside", outside);
    r.Field("child", child);
    r.Field("number", number);
  }
};
ENGINE_REGISTER_COMPONENT(Linker);

// Emptying the list here means the next expectation sees only what was recorded since this call.
std::vector<std::string> Take() {
  auto out = calls;
  calls.clear();
  return out;
}

using V = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  // The list outlives the fixture, so entries left by an earlier test have to go first.
  void SetUp() override { calls.clear(); }
  Support::Harness h;
};

TEST_F(Lifecycle, SceneLoadRunsCreateAndEnableForAllBeforeAnyStart) {
  h.LoadScene(R"(<scene>
    <object name="A"><component type="Recorder"/></object>
    <object name="B"><component type="Recorder"/>
      <object name="C" active="false"><component type="Recorder"/></object>
    </object>
    <object name="D"><component type="Early"/></object>
  </scene>)");
  // The execution-order table comes first, then tree order; inactive C waits.
  EXPECT_EQ(Take(), (V{"D.Awake", "D.OnEnable", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
  // Each phase finishes for all three components before the next begins, and D leads in each
  // although it stands last in the scene.
  h.Step();
  EXPECT_EQ(Take(), (V{"D.Start", "A.Start", "B.Start", "D.Update", "A.Update", "B.Update",
                       "D.LateUpdate", "A.LateUpdate", "B.LateUpdate"}));
  // Activation runs both hooks inside the call, without a frame being stepped.
  h.Find("B/C")->SetActive(true);
  EXPECT_EQ(Take(), (V{"C.Awake", "C.OnEnable"}));
}

TEST_F(Lifecycle, ChildAddedDuringStartStartsNextFrameBeforeItsFirstUpdate) {
  h.LoadScene(R"(<scene><object name="Parent"><component type="Recorder"/></object></scene>)");
  // The callback can be set after loading because Start waits for the first Step, while Awake and
  // OnEnable have already run.
  h.Find("Parent")->GetComponent<Recorder>()->onStart = [](Recorder& r) {
    Engine::GameObject* child = Engine::GameObject::Create("Child", r.transform());
    child->AddComponent<Recorder>();
  };
  Take();
  h.Step();
  // The child is awake and enabled before Parent.Start returns, but it gets neither Start nor
  // Update in the frame that created it.
  EXPECT_EQ(Take(), (V{"Parent.Start", "Child.Awake", "Child.OnEnable", "Parent.Update", "Parent.LateUpdate"}));
  h.Step();
  EXPECT_EQ(Take(), (V{"Child.Start", "Parent.Update", "Child.Update", "Parent.LateUpdate", "Child.LateUpdate"}));
}

TEST_F(Lifecycle, DisablingDuringUpdateSkipsTheRestAndEnablingTwiceEnablesOnce) {
  h.LoadScene(R"(<scene><object name="A"><component type="Recorder"/></object>
                 <object name="B"><component type="Recorder"/></object></scene>)");
  Recorder* b = h.Find("B")->GetComponent<Recorder>();
  h.Step();
  Take();
  // A comes before B in tree order, so B's update for this frame is still to come when A disables
  // it, and B loses its LateUpdate too.
  h.Find("A")->GetComponent<Recorder>()->onUpdate = [b](Recorder&) { b->SetEnabled(false); };
  h.Step();
  EXPECT_EQ(Take(), (V{"A.Update", "B.OnDisable", "A.LateUpdate"}));
  b->SetEnabled(true);
  // The second call finds the component enabled already and must not run the hook again.
  b->SetEnabled(true);
  EXPECT_EQ(Take(), (V{"B.OnEnable"}));
}

TEST_F(Lifecycle, CreateHookThatDeactivatesItsObjectSkipsTheEnableHook) {
  Engine::SceneManager::CreateEmptyScene("S");
  Engine::GameObject* go = Engine::GameObject::Create("G");
  go->AddComponent<Recorder>()->onAwake = nullptr;
  Take();
  Engine::GameObject* other = Engine::GameObject::Create("H");
  // The object has to be inactive before the component is added. Otherwise Awake would run inside
  // AddComponent, before the callback below is set.
  other->SetActive(false);
  auto* r = other->AddComponent<Recorder>();
  r->onAwake = [](Recorder& self) { self.gameObject()->SetActive(false); };
  other->SetActive(true);
  // There is no OnDisable either, since the component was never enabled.
  EXPECT_EQ(Take(), (V{"H.Awake"}));
}

TEST_F(Lifecycle, DestroyDuringTraversalTakesEffectAtTheEndOfTheFrame) {
  h.LoadScene(R"(<scene><object name="A"><component type="Recorder"/></object>
                 <object name="B"><component type="Recorder"/></object></scene>)");
  Engine::GameObject* b = h.Find("B");
  Engine::Handle<Engine::GameObject> handle = b;
  Take();
  // The callback runs again in the second Step, when B is gone. A handle reads as empty by then,
  // where a captured raw pointer would dangle.
  h.Find("A")->GetComponent<Recorder>()->onUpdate = [handle](Recorder&) {
    Engine::GameObject::Destroy(handle.Get());
  };
  h.Step();
  // B is destroyed during A.Update yet still gets its own Update and LateUpdate; its teardown
  // hooks follow the last LateUpdate of the frame.
  EXPECT_EQ(Take(), (V{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate",
                       "B.OnDisable", "B.OnDestroy"}));
  EXPECT_FALSE(handle);
  h.Step();
  EXPECT_EQ(Take(), (V{"A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, ApplicationPauseReachesActiveComponentsAtTheEventPhase) {
  h.LoadScene(R"(<scene><object name="A"><component type="Recorder"/></object>
                 <object name="Off" active="false"><component type="Recorder"/></object></scene>)");
  h.Step();
  Take();
  // Nothing is delivered here; the hook runs in the next Step, ahead of that frame's Update.
  h.InjectApplicationPause(true);
  h.Step();
  EXPECT_EQ(Take(), (V{"A.Pause(true)", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, SceneLoadTearsDownTheOldSceneButKeepsPersistentObjects) {
  h.Assets().Write("Scenes/Next.scene.xml", R"(<scene><object name="N"><component type="Recorder"/></object></scene>)");
  h.LoadScene(R"(<scene><object name="Old"><component type="Recorder"/></object>
                 <object name="Keep"><component type="Recorder"/></object></scene>)", "First");
  Engine::GameObject::DontDestroyOnLoad(h.Find("Keep"));
  h.Step();
  Take();
  // This only asks for the load. The old scene stays active until the Step below carries out the
  // switch.
  Engine::SceneManager::LoadScene("Next");
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "First");
  h.Step();
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Next");
  V got = Take();
  V expectedTail{"Old.OnDisable", "Old.OnDestroy", "N.Awake", "N.OnEnable"};
  ASSERT_GE(got.size(), expectedTail.size());
  // Entries the frame made before the switch come first in the list, so only the last four are
  // compared; the size check above keeps the iterator arithmetic in range.
  EXPECT_EQ(V(got.end() - 4, got.end()), expectedTail);
  h.Step();
  // Keep updates without a second Start, and ahead of the newly loaded N.
  EXPECT_EQ(Take(), (V{"N.Start", "Keep.Update", "N.Update", "Keep.LateUpdate", "N.LateUpdate"}));
}

TEST_F(Lifecycle, InstantiateRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
  h.LoadScene(R"(<scene>
    <object name="Outside"/>
    <object name="Original" active="false">
      <component type="Linker"><inside ref="Original/Child"/><outside ref="Outside"/>
        <child ref="Original/Child"/><number>7</number></component>
      <object name="Child"><component type="Recorder"><label>child</label></component></object>
    </object></scene>)");
  Engine::GameObject* original = h.Find("Original");
  Take();
  Engine::GameObject* copy = Engine::Instantiate(original);
  // An inactive original gives an inactive copy whose hooks wait.
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_TRUE(Take().empty());
  auto* link = copy->GetComponent<Linker>();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->number, 7);
  // The reference must lead to the copy's own child, not to the child of the original that the
  // scene text named.
  EXPECT_EQ(link->inside.Get(), copy->transform()->Find("Child")->gameObject());
  EXPECT_EQ(link->outside.Get(), h.Find("Outside"));
  EXPECT_EQ(link->child.Get(), copy->transform()->Find("Child")->gameObject()->GetComponent<Recorder>());
  copy->SetActive(true);
  // Linker records nothing, so the entries come from the copied child alone, under its copied
  // label "child" rather than its object name "Child".
  EXPECT_EQ(Take(), (V{"child.Awake", "child.OnEnable"}));
}

}  // namespace
