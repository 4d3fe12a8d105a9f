// Reuse: the plain-object pool, the scene's template pool, particle recycling, note slots.
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneManager.h"
#include "gamescene/PlayfieldFixture.h"
#include "util/ObjectPool.h"
#include "util/SimpleObjectPool.h"

namespace PlayfieldTesting {
namespace {

using Zorvan::Utils::ObjectPool;
using Zorvan::Utils::SimpleObjectPool;

// The pool starts with two objects, so the third spawn has to make one. After b and c are taken
// out again only a is free, and RecycleAll must bring in the other two to give 3.
TEST(SimpleObjectPool, HandsOutNewObjectsWhenEmptyAndTheLastRecycledFirst) {
  struct Item {
    int value = 0;
  };
  SimpleObjectPool<Item> pool(2);
  EXPECT_EQ(pool.PooledCount(), 2);
  Item* a = pool.SpawnObject();
  Item* b = pool.SpawnObject();
  Item* c = pool.SpawnObject();
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_NE(a, c);
  EXPECT_EQ(pool.SpawnedCount(), 3);
  EXPECT_EQ(pool.PooledCount(), 0);
  pool.Recycle(a);
  pool.Recycle(c);
  pool.Recycle(b);
  EXPECT_EQ(pool.SpawnObject(), b);
  EXPECT_EQ(pool.SpawnObject(), c);
  pool.RecycleAll();
  EXPECT_EQ(pool.SpawnedCount(), 0);
  EXPECT_EQ(pool.PooledCount(), 3);
  EXPECT_EQ(pool.PooledCount(), static_cast<int>(pool.PooledList().size()));
}

// Pools over templates that sit under an inactive parent, so the templates do not run themselves
// while their own active flag stays true. The tests create the pools they need; one runs without
// any.
class ScenePool : public testing::Test {
 protected:
  ScenePool() {
    harness.LoadScene(R"(<scene>
      <object name="ObjectPool"><component type="ObjectPool"/></object>
      <object name="Templates" active="false">
        <object name="Spark"><component type="ParticleSystem"><loop>false</loop><duration>0.1</duration>
          <startLifetime>0.2</startLifetime></component><component type="ParticleRecycler"/></object>
        <object name="Plain"/>
      </object>
      <object name="Holder"/>
    </scene>)");
    spark = harness.Find("Templates/Spark");
    plain = harness.Find("Templates/Plain");
  }
  Support::Harness harness;
  Engine::GameObject* spark = nullptr;
  Engine::GameObject* plain = nullptr;
};

TEST_F(ScenePool, SpawnSkipsCopiesDestroyedWhileFree) {
  ObjectPool::CreatePool(plain, 2);
  ASSERT_EQ(ObjectPool::CountPooled(plain), 2);
  Engine::GameObject* first = ObjectPool::Spawn(plain);
  Engine::GameObject* second = ObjectPool::Spawn(plain);
  ObjectPool::Recycle(first);
  ObjectPool::Recycle(second);
  // The copy destroyed here is lying free in the pool; the step lets the destruction take effect
  // before the next spawn.
  Engine::GameObject::Destroy(first);
  harness.Step();
  Engine::Transform* holder = harness.Find("Holder")->transform();
  Engine::GameObject* copy = ObjectPool::Spawn(plain, holder, {1, 2, 3});
  EXPECT_EQ(copy, second);
  EXPECT_TRUE(copy->ActiveSelf());
  EXPECT_EQ(copy->transform()->Parent(), holder);
  EXPECT_EQ(copy->transform()->LocalPosition(), (Engine::Vector3{1, 2, 3}));
  // Zero, not one: the destroyed copy no longer counts as free.
  EXPECT_EQ(ObjectPool::CountPooled(plain), 0);
  EXPECT_TRUE(ObjectPool::IsSpawned(copy));
}

TEST_F(ScenePool, SecondCreatePoolKeepsTheFirstAndTemplatesStayAsTheyWere) {
  ObjectPool::CreatePool(plain, 2);
  ObjectPool::CreatePool(plain, 5);
  // Still 2, not 5 or 7: the second call changes nothing. The three spawns below then need one
  // copy more than the pool holds.
  EXPECT_EQ(ObjectPool::CountPooled(plain), 2);
  EXPECT_TRUE(plain->ActiveSelf());
  for (Engine::GameObject* copy :
       {ObjectPool::Spawn(plain), ObjectPool::Spawn(plain), ObjectPool::Spawn(plain)})
    EXPECT_NE(copy, nullptr);
  EXPECT_EQ(ObjectPool::CountSpawned(plain), 3);
}

TEST_F(ScenePool, RecyclingAnUntrackedObjectDestroysIt) {
  Engine::GameObject* loose = ObjectPool::Spawn(plain);  // no pool for it: untracked
  // The handle turns false once its object is destroyed, whereas the raw pointer must not be read
  // after the step.
  Engine::Handle<Engine::GameObject> handle(loose);
  ObjectPool::Recycle(loose);
  harness.Step();
  EXPECT_FALSE(handle);
}

TEST_F(ScenePool, FinishedEffectGoesBackAtTheNextCheck) {
  ObjectPool::CreatePool(spark, 1);
  Engine::GameObject* copy = ObjectPool::Spawn(spark, harness.Find("Holder")->transform());
  auto* system = copy->GetComponent<Engine::ParticleSystem>();
  ASSERT_TRUE(system->IsAlive());
  int frames = 0;
  // The limit of 120 frames, about 2 s, makes an effect that never ends fail the test instead of
  // hanging it; this one needs about 0.3 s at most.
  while (system->IsAlive() && frames < 120) {
    harness.Step();
    ++frames;
  }
  ASSERT_LT(frames, 120);
  EXPECT_TRUE(ObjectPool::IsSpawned(copy));
  // Checks come every 0.2 s of game time from the enabling.
  harness.Step(12);
  // Twelve frames are one full 0.2 s interval, so a check falls within them whenever the effect
  // ended.
  EXPECT_FALSE(ObjectPool::IsSpawned(copy));
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(ObjectPool::CountPooled(spark), 1);
}

using NoteSlots = PlayfieldFixture;

TEST_F(NoteSlots, EmptySlotGrowsByExactlyOneAndRefusesWithoutGrowth) {
  // Slot 3 holds the slide ends; its free count is read, not assumed, so the test works with
  // another pool size.
  const int idle = pool->PooledCount(3);
  std::vector<Engine::GameObject*> taken;
  for (int i = 0; i < idle; ++i) taken.push_back(pool->SpawnObject(3));
  EXPECT_EQ(pool->PooledCount(3), 0);
  Engine::GameObject* grown = pool->SpawnObject(3);
  ASSERT_NE(grown, nullptr);
  EXPECT_TRUE(grown->ActiveSelf());
  EXPECT_EQ(pool->SpawnedCount(3), idle + 1);
  EXPECT_EQ(pool->PooledCount(3), 0);
  pool->Recycle(grown, 3);
  EXPECT_FALSE(grown->ActiveSelf());
  EXPECT_EQ(pool->SpawnObject(3), grown);  // last in, first out
  pool->canGrow = false;
  // The slot is empty again because the grown copy was just taken back out, so with growth off
  // there is nothing to give.
  EXPECT_EQ(pool->SpawnObject(3), nullptr);
}

TEST(NoteSlotsOfABrokenPool, NotesOfABrokenSlotGetNoViewAndTheOtherSlotsStayInPlace) {
  // The long-note slot names a missing template, or one of another kind: either way a long note
  // must not be shown by (and read as) a slide's view, and the slots after it keep their place.
  for (const char* longTemplate : {"NoteTemplates/Missing", "NoteTemplates/NoteJumpStart"}) {
    SCOPED_TRACE(longTemplate);
    Support::Harness harness;
    Engine::MemoryStore store;
    Engine::Prefs::SetStore(&store);
    std::string scene = PlayfieldScene();
    const std::string authored = R"(<template ref="NoteTemplates/NoteLong"/>)";
    // The authored text must match the rig's exactly: if it is not found, replace throws instead
    // of testing an unbroken scene.
    scene.replace(scene.find(authored), authored.size(),
                  std::string(R"(<template ref=")") + longTemplate + R"("/>)");
    Engine::SceneManager::LoadSceneFromText("<scene>" + scene + "</scene>", "GameScene",
                                            "GameScene.scene.xml");
    harness.Step();
    auto* guitar = Engine::FindObjectOfType<GuitarController>();
    auto* pool = Engine::FindObjectOfType<NotesPool>();
    ASSERT_EQ(pool->pooledObjects.size(), 4u);
    EXPECT_EQ(pool->PooledCount(2), 2);  // the slides' own slot, untouched
    // The slide-start and slide-end slots both hold 2 copies, so the count alone could not show a
    // shift; the component does.
    ASSERT_NE(pool->PooledList(2).front()->GetComponent<NoteJumpStartController>(), nullptr);

    NoteLong held;
    held.SetStringId(1);
    held.SetEndTime(2);
    held.SetStartTime(2 - FALL);
    held.SetNoteLength(1);
    NoteJumpStart slide;
    slide.SetStringId(2);
    slide.SetEndTime(2);
    slide.SetStartTime(2 - FALL);
    slide.SetNoteLength(0.5f);
    Engine::LogCapture log;
    guitar->AddNote(held, 0.7f);
    guitar->AddNote(slide, 0.7f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no note view for note"));
    ASSERT_EQ(guitar->NoteControllerList().size(), 1u);
    EXPECT_NE(dynamic_cast<NoteJumpStartController*>(guitar->NoteControllerList()[0]), nullptr);
    // The time 1 lies between start 0.7 and end 2, so the list is updated with the slide in
    // mid-fall.
    guitar->UpdateNotes(1, 1.0f / 60);
    // The store is local to this pass, so Prefs must let go of it before it is destroyed.
    Engine::Prefs::SetStore(nullptr);
  }
}

}  // namespace
}  // namespace PlayfieldTesting
