// The drawing components read their authored fields from scene files and keep them when
// instantiated.
#include <gtest/gtest.h>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Instantiate.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "support/Harness.h"

namespace {

// Loads one scene with three objects, then reads back the components' fields to show that the
// authored text became typed values: numbers, an enum, vectors, lists, a gradient and a material
// reference. The second half instantiates the line object and checks that the copy has the same
// values but its own points. The ASSERT checks stop the test before a missing component is
// dereferenced, and the copy is compared with the same line component read earlier.
TEST(DrawingSceneFields, ComponentsLoadAndCopyTheirFields) {
  Support::Harness h;
  h.LoadScene(R"(<scene>
      <object name="Main Camera" position="0 1 -20">
        <component type="Camera">
          <orthographic>false</orthographic>
          <fieldOfView>39.15</fieldOfView>
          <depth>-1</depth>
          <clearFlags>Depth</clearFlags>
          <backgroundColor>#102030FF</backgroundColor>
          <isMain>true</isMain>
        </component>
      </object>
      <object name="Tail">
        <component type="LineRenderer">
          <positions><item>0 0 0</item><item>0 17.41 0</item></positions>
          <widthMultiplier>2</widthMultiplier>
          <sortingLayerName>Notes</sortingLayerName>
          <sortingOrder>500</sortingOrder>
          <colorGradient>
            <colorKeys><item><color>#FFFFFFFF</color><time>0</time></item></colorKeys>
            <alphaKeys><item><alpha>0.5</alpha><time>0</time></item></alphaKeys>
          </colorGradient>
          <sharedMaterial res="Line2DRenderer-Default"/>
        </component>
      </object>
      <object name="Path">
        <component type="ParticleSystem">
          <loop>false</loop>
          <startLifetime>0.4</startLifetime>
          <rateOverTime>30</rateOverTime>
          <shape><scale>0.88 0 3</scale><position>0 1.5 0</position></shape>
        </component>
        <component type="BoxCollider2D"><size>1.2 17</size><offset>0 8.5</offset></component>
        <component type="MeshFilter"/>
        <component type="MeshRenderer"><sortingOrder>3</sortingOrder></component>
      </object>
    </scene>)");
  auto* cam = h.Find("Main Camera")->GetComponent<Engine::Camera>();
  ASSERT_TRUE(cam);
  EXPECT_FALSE(cam->orthographic);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 39.15f);
  EXPECT_EQ(cam->clearFlags, Engine::Camera::ClearFlags::Depth);
  // The main camera must be this very component, not just one with equal fields, so the pointers
  // are compared.
  EXPECT_EQ(Engine::Camera::Main(), cam);
  auto* line = h.Find("Tail")->GetComponent<Engine::LineRenderer>();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->positionCount(), 2);
  // Index 1 is the second authored item, which shows that the list keeps its order.
  EXPECT_FLOAT_EQ(line->GetPosition(1).y, 17.41f);
  EXPECT_EQ(line->sortingOrder, 500);
  EXPECT_EQ(line->sortingLayerName, "Notes");
  // The gradient has a single alpha key, 0.5 at time 0. Time 0.7 lies past it, so the last key's
  // value has to hold instead of fading or falling back to 1.
  EXPECT_FLOAT_EQ(line->colorGradient.Evaluate(0.7f).a, 0.5f);
  ASSERT_TRUE(line->sharedMaterial);
  auto* ps = h.Find("Path")->GetComponent<Engine::ParticleSystem>();
  ASSERT_TRUE(ps);
  // The scale sits inside the nested shape element, so this also covers fields one level down.
  EXPECT_EQ(ps->shape.scale, (Engine::Vector3{0.88f, 0, 3}));
  EXPECT_FALSE(ps->loop);
  auto* box = h.Find("Path")->GetComponent<Engine::BoxCollider2D>();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->size, (Engine::Vector2{1.2f, 17}));

  // A copy keeps the fields and draws on its own.
  Engine::GameObject* copy = Engine::Instantiate(h.Find("Tail"), nullptr);
  auto* line2 = copy->GetComponent<Engine::LineRenderer>();
  ASSERT_TRUE(line2);
  EXPECT_EQ(line2->positionCount(), 2);
  // Writes to the copy and then reads the original: if the two shared their points, the original's
  // first point would read 1 2 3 instead of 0 0 0.
  line2->SetPosition(0, {1, 2, 3});
  EXPECT_EQ(line->GetPosition(0), (Engine::Vector3{0, 0, 0}));
  EXPECT_EQ(line2->sortingOrder, 500);
}

}  // namespace
