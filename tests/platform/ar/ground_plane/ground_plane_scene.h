#pragma once
// A ground-plane scene on the simulated phone: the camera at the origin
// looking 30 degrees down at a floor 1.4 below it, the camera's motion
// tracking, a plane finder with its indicator and a content positioner, an
// anchor stage, an object with a placer and a touch handler, an on-screen
// button and the UI camera.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ar/anchor.h"
#include "platform/ar/content_positioner.h"
#include "platform/ar/device_tracking.h"
#include "platform/ar/placement_ui.h"
#include "platform/ar/placer.h"
#include "platform/ar/plane_finder.h"
#include "platform/ar/screen_taps.h"
#include "platform/ar/touch_handler.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/ui_camera.h"
#include "tests/support/test_host.h"

namespace orvella {

class GroundPlaneScene : public ::testing::Test {
 protected:
  static constexpr float kFloor = -1.4f;
  // Where the camera's middle ray meets the floor: 1.4 / sin 30 along it.
  static constexpr Vec3 kUnderMiddle{0, kFloor, 2.4248711f};

  GroundPlaneScene() { phone.floor.floorHeight = kFloor; }

  // Builds the scene; its first frame starts the tracking engine.
  void Load() {
    host.LoadScene([this](Scene& s) {
      SceneObject& eye = s.CreateObject("ARCamera");
      eye.SetTag(Camera::kMainTag);
      eye.transform().SetLocalEulerDegrees({30, 0, 0});
      camera = &eye.Add<Camera>();
      ui = &eye.Add<UiCamera>();
      tracking = &eye.Add<DeviceTracking>();

      SceneObject& finding = s.CreateObject("PlaneFinder");
      finder = &finding.Add<PlaneFinder>();
      positioner = &finding.Add<ContentPositioner>();
      indicator = &s.CreateObject("Indicator", &finding);
      indicator->Add<Renderer>();
      finder->planeIndicator = indicator;
      finder->automaticHits().Add([this](const HitTestResult& hit) { automatic.push_back(hit); });
      finder->interactiveHits().Add([this](const HitTestResult* hit) {
        interactive.push_back(hit ? std::optional<HitTestResult>(*hit) : std::nullopt);
      });

      stage = &s.CreateObject("Stage").Add<Anchor>();
      positioner->AnchorStage = stage;

      object = &s.CreateObject("Model");
      auto solid = std::make_shared<Mesh>();
      solid->vertices = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 1, 0}};
      solid->triangles = {0, 1, 2, 0, 2, 3, 0, 3, 1};
      shape = &object->Add<Renderer>();
      shape->mesh = solid;
      object->Add<Collider>().mesh = solid;
      placer = &object->Add<Placer>();
      placer->modelRenderer = shape;
      placer->ProductSize = 0.5f;
      moveIndicator = &s.CreateObject("MoveIndicator");
      turnIndicator = &s.CreateObject("TurnIndicator");
      placer->translationIndicator = moveIndicator;
      placer->rotationIndicator = turnIndicator;
      shadow = &s.CreateObject("Shadow").Add<Renderer>();
      placer->shadowRenderer = shadow;
      touch = &object->Add<TouchHandler>();
      touch->m_AugmentationObject = &object->transform();

      SceneObject& menu = s.CreateObject("Menu");
      placementUi = &menu.Add<PlacementUi>();
      button = &s.CreateObject("MenuButton", &menu);
      button->Add<Button>();
    });
  }

  void StartTrackers() {
    tracking->positionalTracker()->Start();
    tracking->terrainTracker()->Start();
  }
  // Loaded, past the first frame, with both trackers running.
  void LoadTracking() {
    Load();
    host.Step();
    StartTrackers();
  }
  void Tap(Vec2 point, int count = 1) { ScreenTaps::Of(host.world()).Tap({point, count}); }

  // Where the floor lies under a screen point, and where a point shows.
  Vec3 FloorUnder(Vec2 point) {
    const Vec3 origin = camera->transform().position();
    const Vec3 direction = camera->ScreenToWorld({point.x, point.y, 1}) - origin;
    return origin + direction * ((kFloor - origin.y) / direction.y);
  }
  Vec2 ScreenOf(Vec3 world) {
    const Vec3 screen = camera->WorldToScreen(world);
    return {screen.x, screen.y};
  }
  // Places the object at the stage, put where the floor is under `point`.
  void PlaceAt(Vec2 point) {
    stage->PlaceAt(FloorUnder(point), Quat::Identity());
    placer->SetProductAnchor(&stage->transform());
  }
  std::vector<std::string> Journal(const std::string& channel) { return host.world().journal().Texts(channel); }

  testing::TestHost host;
  SimulatedTracking& phone = host.tracking();
  Camera* camera = nullptr;
  UiCamera* ui = nullptr;
  DeviceTracking* tracking = nullptr;
  PlaneFinder* finder = nullptr;
  ContentPositioner* positioner = nullptr;
  SceneObject* indicator = nullptr;
  Anchor* stage = nullptr;
  SceneObject* object = nullptr;
  Renderer* shape = nullptr;
  Placer* placer = nullptr;
  SceneObject* moveIndicator = nullptr;
  SceneObject* turnIndicator = nullptr;
  Renderer* shadow = nullptr;
  TouchHandler* touch = nullptr;
  PlacementUi* placementUi = nullptr;
  SceneObject* button = nullptr;
  std::vector<HitTestResult> automatic;
  std::vector<std::optional<HitTestResult>> interactive;
};

}  // namespace orvella
