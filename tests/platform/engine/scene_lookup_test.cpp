/*
 * Checks how components, names, paths and tags are found in a scene, and how inactive objects are
 * left out unless asked for. The fixture puts a leaf under an inactive object, so the leaf is
 * hidden through its parent and not by its own flag.
 */
#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

struct Marker1 : Component {};
struct Marker2 : Component {};

class SceneLookup : public ::testing::Test {
 protected:
  testing::TestHost host;
  SceneObject* root = nullptr;
  SceneObject* hidden = nullptr;
  SceneObject* leaf = nullptr;

  void SetUp() override {
    host.world().RegisterScene("S", [this](Scene& s) {
      root = &s.CreateObject("root");
      root->Add<Marker1>();
      hidden = &s.CreateObject("hidden", root);
      hidden->SetActiveFlag(false);
      hidden->SetTag("Player");
      hidden->Add<Marker2>();
      leaf = &s.CreateObject("leaf", hidden);
      leaf->Add<Marker1>();
      auto& tagged = s.CreateObject("tagged");
      tagged.SetTag("Player");
    });
    // Loads at once, so the builder has filled the pointers before the test body runs.
    host.world().LoadSceneNow("S");
  }
  Scene& scene() { return *host.world().scene(); }
};

TEST_F(SceneLookup, ActiveOnlyUnlessAsked) {
  // Marker1 sits on root and on leaf; the plain search finds one of them, the wide search both.
  EXPECT_EQ(scene().FindComponents<Marker1>().size(), 1u);
  EXPECT_EQ(scene().FindComponents<Marker1>(true).size(), 2u);
  EXPECT_EQ(scene().FindComponent<Marker2>(), nullptr);
  EXPECT_NE(scene().FindComponent<Marker2>(true), nullptr);
  EXPECT_EQ(scene().Find("leaf"), nullptr);
  EXPECT_EQ(scene().Find("root/hidden/leaf", true), leaf);
  // hidden carries the same tag and was created earlier; being inactive, it is passed over.
  EXPECT_EQ(scene().FindTagged("Player")->name(), "tagged");
  EXPECT_EQ(scene().FindAllTagged("Player").size(), 1u);
}

TEST_F(SceneLookup, ChildrenAndParents) {
  // The search includes the object it starts from: the one match is root's own marker.
  EXPECT_EQ(root->ComponentsInChildren<Marker1>().size(), 1u);
  EXPECT_EQ(root->ComponentsInChildren<Marker1>(true).size(), 2u);
  EXPECT_EQ(leaf->ComponentInParents<Marker2>(), nullptr) << "its parent is inactive";
  EXPECT_NE(leaf->ComponentInParents<Marker2>(true), nullptr);
  EXPECT_EQ(leaf->Path(), "root/hidden/leaf");
  hidden->SetActiveFlag(true);
  EXPECT_EQ(scene().Find("leaf"), leaf);
  EXPECT_NE(leaf->ComponentInParents<Marker2>(), nullptr);
}

TEST_F(SceneLookup, RemovedComponentIsGoneAtOnceForLookups) {
  auto* m = root->ComponentOf<Marker1>();
  root->Remove(*m);
  EXPECT_EQ(root->ComponentOf<Marker1>(), nullptr);
  // The component list is checked after a frame, while the lookup above must already miss the
  // removed component.
  host.Step();
  EXPECT_TRUE(root->components().empty());
}

}  // namespace
}  // namespace orvella
