#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/world.h"
#include "platform/ui/touch_gestures.h"
#include "tests/support/test_host.h"

namespace orvella {

// An empty scene at 30 frames a second with a main camera ten units in
// front of the origin, looking at it along +z, and the screen's fingers.
class BehaviourScene : public ::testing::Test {
 protected:
  explicit BehaviourScene(double frameSeconds = 1.0 / 30) : host(frameSeconds) {
    host.LoadScene([this](Scene& s) {
      SceneObject& eye = s.CreateObject("Eye");
      eye.SetTag(Camera::kMainTag);
      eye.transform().SetPosition({0, 0, -10});
      camera = &eye.Add<Camera>();
    });
  }

  World& world() { return host.world(); }
  SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
    return world().scene()->CreateObject(name, parent);
  }
  // The next frame sees two fingers do this.
  void Stroke(Vec2 movement, float twist = 0, float pinch = 1) {
    TouchGestures::Of(world()).Stroke({540, 960}, movement, twist, pinch);
    host.Step();
  }

  testing::TestHost host;
  Camera* camera = nullptr;
};

}  // namespace orvella
