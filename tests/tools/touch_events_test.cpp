// The runner's touches on 3D objects: "press" aims at the middle of the
// object's shape and lands on whatever collider is nearest there; "drag"
// goes down on the object at one point and up at another. On UI widgets:
// "tap" goes down and up on the object, "swipe" moves between.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/temp_folder.h"
#include "platform/ui/press_handler.h"
#include "platform/ui/ui_camera.h"
#include "tools/sim/simulated_backends.h"
#include "tools/sim/world_events.h"

namespace orvella {
namespace {

// Records the calls a handler gets, in order, with the name of its object in front. Several
// objects write to one list, so a test sees both who was touched and in which order.
struct Touches : PressHandler {
  // Must be set before the first touch, since Say writes through it unchecked.
  std::vector<std::string>* seen = nullptr;
  void Say(const std::string& what) { seen->push_back(sceneObject().name() + " " + what); }
  void OnPressChanged(bool pressed) override { Say(pressed ? "press" : "release"); }
  void OnClick() override { Say("click"); }
  // The x position is cut to a whole number and y is left out, so these records tell nothing about
  // vertical movement.
  void OnDragBegan() override { Say("drag from " + std::to_string(int(pointerPosition().x))); }
  void OnDragEnded() override { Say("drag to " + std::to_string(int(pointerPosition().x))); }
};

class TouchEventsTest : public ::testing::Test {
 protected:
  // Registers the scene's builder and loads it at once. The members, seen among them, are already
  // constructed when this body runs, so the handlers can take its address.
  TouchEventsTest() {
    app.world().RegisterScene("Touch", [this](Scene& scene) {
      scene.CreateObject("UICamera").Add<UiCamera>();
      SceneObject& eye = scene.CreateObject("Eye");
      eye.SetTag(Camera::kMainTag);
      eye.transform().SetPosition({0, 0, -4});
      eye.Add<Camera>();
      // A square of 2 x 2 units around the origin, made of two triangles and shared by both
      // colliders. Scaled, the Box is 4 units wide at z = 1 and the Lid 1 unit wide at z = 0. The
      // camera stands at z = -4, so the Lid is 4 units away and the Box 5.
      auto square = std::make_shared<Mesh>(Mesh{{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {}, {0, 1, 2, 0, 2, 3}, {}});
      // The lid is smaller than the box and in front of its middle.
      for (auto [name, z, size] : {std::tuple{"Box", 1.0f, 2.0f}, std::tuple{"Lid", 0.0f, 0.5f}}) {
        SceneObject& o = scene.CreateObject(name);
        o.transform().SetPosition({0, 0, z});
        o.transform().SetLocalScale({size, size, size});
        o.Add<Collider>().mesh = square;
        o.Add<Touches>().seen = &seen;
      }
      // Plain has a handler but no collider: tap and swipe reach it, press does not.
      scene.CreateObject("Plain").Add<Touches>().seen = &seen;
    });
    app.world().LoadSceneNow("Touch");
  }

  // Plays one script command and returns the problem as text; an empty string means that the
  // command was accepted, not that an object took the touch.
  std::string Run(const std::string& name, std::vector<std::string> args) {
    return DeliverWorldEvent(app, simulated, ScenarioEnvironment{}, ScriptCommand{1, name, name, std::move(args)});
  }
  bool Logged(const std::string& text) {
    for (const auto& line : app.world().journal().Texts(channel::kLog))
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  // The order of these members matters. folder comes before app, whose settings take its path, and
  // simulated is filled from backends before app moves them away.
  TempFolder folder;
  Backends backends;
  SimulatedBackends simulated = FillSimulated(backends);
  App app{AppConfig{.baseUrl = "https://content.invalid", .dataDir = folder.path().string()}, std::move(backends)};
  std::vector<std::string> seen;
};

TEST_F(TouchEventsTest, APressLandsOnTheNearestColliderUnderTheObjectsMiddle) {
  EXPECT_EQ(Run("press", {"Lid"}), "");
  EXPECT_EQ(seen, (std::vector<std::string>{"Lid press", "Lid release", "Lid click"}));

  seen.clear();
  // The touch is aimed through the Box's middle, where the Lid is nearer, so the Lid gets the
  // calls and the log tells of the difference.
  EXPECT_EQ(Run("press", {"Box"}), "");
  EXPECT_EQ(seen, (std::vector<std::string>{"Lid press", "Lid release", "Lid click"})) << "the lid covers the box's middle";
  EXPECT_TRUE(Logged("scenario: the touch on Box met Lid"));

  seen.clear();
  // An inactive object's collider no longer stops the touch, so the same press now reaches the
  // Box.
  app.world().scene()->Find("Lid")->SetActiveFlag(false);
  EXPECT_EQ(Run("press", {"Box"}), "");
  EXPECT_EQ(seen, (std::vector<std::string>{"Box press", "Box release", "Box click"}));
}

TEST_F(TouchEventsTest, ADragGoesDownOnTheObjectAndUpAtTheSecondPoint) {
  // The four numbers are the x and y of the point where the touch goes down, then of the point
  // where it goes up. The drag ends before the release, and no click follows.
  EXPECT_EQ(Run("drag", {"Lid", "100", "900", "400", "900"}), "");
  EXPECT_EQ(seen, (std::vector<std::string>{"Lid press", "Lid drag from 100", "Lid drag to 400", "Lid release"}));
}

TEST_F(TouchEventsTest, WhatCannotBeTouchedIsABadScript) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* problem;
  };
  // The arguments are checked before a touch is sent: the drag starts with a good number and still
  // leaves no trace in seen.
  for (const Case& c : {Case{"press", {"Plain"}, "'Plain' has no live collider to touch"},
                        Case{"press", {"Nothing"}, "no object named 'Nothing'"},
                        Case{"drag", {"Lid", "1", "x", "3", "4"}, "drag takes screen coordinates, not 'x'"},
                        Case{"tap", {"Nothing"}, "no object named 'Nothing'"},
                        Case{"swipe", {"Plain", "left"}, "swipe takes screen pixels, not 'left'"},
                        Case{"swipe", {"Plain", "10", "up"}, "swipe takes screen pixels, not 'up'"}}) {
    EXPECT_EQ(Run(c.name, c.args), c.problem);
  }
  EXPECT_TRUE(seen.empty());
}

TEST_F(TouchEventsTest, ATapAndASwipeGoStraightToTheNamedObject) {
  EXPECT_EQ(Run("tap", {"Plain"}), "");
  EXPECT_EQ(seen, (std::vector<std::string>{"Plain press", "Plain release", "Plain click"}));

  seen.clear();
  // One number moves the touch sideways, here from 0 to 150; the second, vertical one may be left
  // out.
  EXPECT_EQ(Run("swipe", {"Plain", "150"}), "");
  EXPECT_EQ(seen, (std::vector<std::string>{"Plain press", "Plain drag from 0", "Plain drag to 150", "Plain release"}));

  seen.clear();
  app.world().scene()->Find("Plain")->SetActiveFlag(false);
  // An object that exists but is inactive is not a script error: the result stays empty, no
  // handler is called, and the log tells that the touch was not taken.
  EXPECT_EQ(Run("tap", {"Plain"}), "");
  EXPECT_EQ(Run("swipe", {"Plain", "-50", "10"}), "");
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(Logged("scenario: Plain did not take the touch"));
}

}  // namespace
}  // namespace orvella
