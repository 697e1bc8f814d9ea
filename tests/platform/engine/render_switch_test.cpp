/*
 * Checks switching the renderers and colliders of a whole object subtree on or off in one call.
 * The fixture builds a small tree with an inactive branch, plus an object outside it. The tests
 * switch the tree, compare the enabled flags and read the journal.
 */
#include "platform/engine/render_switch.h"

#include <gtest/gtest.h>

#include "platform/engine/collider.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

// model (renderer) / body (inactive; renderer, collider) / lid (collider)
class RenderSwitch : public ::testing::Test {
 protected:
  testing::TestHost host;
  SceneObject* model = nullptr;
  SceneObject* body = nullptr;
  SceneObject* lid = nullptr;
  // Stands outside the model tree, so its renderer must keep its state.
  SceneObject* other = nullptr;

  void SetUp() override {
    host.LoadScene([this](Scene& s) {
      model = &s.CreateObject("model");
      model->Add<Renderer>();
      body = &s.CreateObject("body", model);
      body->SetActiveFlag(false);
      body->Add<Renderer>();
      body->Add<Collider>();
      lid = &s.CreateObject("lid", body);
      lid->Add<Collider>();
      other = &s.CreateObject("other");
      other->Add<Renderer>();
    });
  }
  // Reads the plain enabled flags; activeAndEnabled would be false below the inactive body
  // whatever the switch did.
  std::vector<bool> Enabled() const {
    return {model->ComponentOf<Renderer>()->enabled(), body->ComponentOf<Renderer>()->enabled(),
            body->ComponentOf<Collider>()->enabled(), lid->ComponentOf<Collider>()->enabled()};
  }
};

TEST_F(RenderSwitch, ReachesInactiveObjectsAndStopsAtTheSubtree) {
  SetRenderersInTree(*model, false);
  EXPECT_EQ(Enabled(), std::vector<bool>(4, false));
  EXPECT_TRUE(other->ComponentOf<Renderer>()->enabled());

  lid->ComponentOf<Collider>()->SetEnabled(true);  // a part left on by someone else
  SetRenderersInTree(*model, true);
  EXPECT_EQ(Enabled(), std::vector<bool>(4, true));
  // With body active again, the lid's own flag is what could still hold its collider back.
  body->SetActiveFlag(true);
  EXPECT_TRUE(lid->ComponentOf<Collider>()->activeAndEnabled());
}

TEST_F(RenderSwitch, JournalsOneLinePerSwitch) {
  SetRenderersInTree(*model, false);
  SetRenderersInTree(*body, true);
  // The first call changes four components yet adds one line, naming the root of the switched tree
  // by its path.
  EXPECT_EQ(host.world().journal().Texts(channel::kRender),
            (std::vector<std::string>{"model off", "model/body on"}));
}

}  // namespace
}  // namespace orvella
