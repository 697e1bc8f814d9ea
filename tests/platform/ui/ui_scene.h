#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/world.h"
#include "platform/ui/ui_camera.h"
#include "tests/support/test_host.h"

namespace orvella::testing {

// A loaded scene with a UI camera (so that pointer input goes through) and a
// "Canvas" root to hang widgets on.
class UiScene : public ::testing::Test {
 protected:
  explicit UiScene(double frameSeconds = 0.1) : host(frameSeconds) {
    host.world().RegisterScene("Ui", [](Scene& s) {
      s.CreateObject("UICamera").Add<UiCamera>();
      s.CreateObject("Canvas");
    });
    host.world().LoadSceneNow("Ui");
  }

  World& world() { return host.world(); }
  Scene& scene() { return *host.world().scene(); }
  SceneObject& Make(const std::string& name) { return scene().CreateObject(name, scene().Find("Canvas")); }
  UiCamera& camera() { return *scene().FindComponent<UiCamera>(); }
  std::vector<std::string> Journaled(const std::string& channel) { return world().journal().Texts(channel); }

  TestHost host;
};

}  // namespace orvella::testing
