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
  GameObject* root = nullptr;
  GameObject* hidden = nullptr;
  GameObject* leaf = nullptr;

  void SetUp() override {
    host.world().RegisterScene("S", [this](Scene& s) {
      root = &s.CreateObject("root");
      root->AddComponent<Marker1>();
      hidden = &s.CreateObject("hidden", root);
      hidden->SetActive(false);
      hidden->SetTag("Player");
      hidden->AddComponent<Marker2>();
      leaf = &s.CreateObject("leaf", hidden);
      leaf->AddComponent<Marker1>();
      auto& tagged = s.CreateObject("tagged");
      tagged.SetTag("Player");
    });
    host.world().LoadSceneNow("S");
  }
  Scene& scene() { return *host.world().scene(); }
};

TEST_F(SceneLookup, ActiveOnlyUnlessAsked) {
  EXPECT_EQ(scene().FindObjectsOfType<Marker1>().size(), 1u);
  EXPECT_EQ(scene().FindObjectsOfType<Marker1>(true).size(), 2u);
  EXPECT_EQ(scene().FindObjectOfType<Marker2>(), nullptr);
  EXPECT_NE(scene().FindObjectOfType<Marker2>(true), nullptr);
  EXPECT_EQ(scene().Find("leaf"), nullptr);
  EXPECT_EQ(scene().Find("root/hidden/leaf", true), leaf);
  EXPECT_EQ(scene().FindWithTag("Player")->name(), "tagged");
  EXPECT_EQ(scene().FindGameObjectsWithTag("Player").size(), 1u);
}

TEST_F(SceneLookup, ChildrenAndParents) {
  EXPECT_EQ(root->GetComponentsInChildren<Marker1>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Marker1>(true).size(), 2u);
  EXPECT_EQ(leaf->GetComponentInParent<Marker2>(), nullptr) << "its parent is inactive";
  EXPECT_NE(leaf->GetComponentInParent<Marker2>(true), nullptr);
  EXPECT_EQ(leaf->Path(), "root/hidden/leaf");
  hidden->SetActive(true);
  EXPECT_EQ(scene().Find("leaf"), leaf);
  EXPECT_NE(leaf->GetComponentInParent<Marker2>(), nullptr);
}

TEST_F(SceneLookup, RemovedComponentIsGoneAtOnceForLookups) {
  auto* m = root->GetComponent<Marker1>();
  root->RemoveComponent(*m);
  EXPECT_EQ(root->GetComponent<Marker1>(), nullptr);
  host.Step();
  EXPECT_TRUE(root->components().empty());
}

}  // namespace
}  // namespace orvella
