/*
 * Gives the tracking tests listeners that turn callbacks into plain values, and a fixture that
 * wires a simulated camera, the tracking engine and a small scene together. Load has to be called
 * before the object pointers or targetOf are used, since it builds the scene that sets them.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ar/cloud_recognition.h"
#include "platform/ar/image_target.h"
#include "platform/ar/simulated_tracking.h"
#include "platform/ar/tracking_engine.h"
#include "platform/engine/world.h"
#include "tests/support/test_host.h"

namespace orvella {

// Every state change it hears, as (previous, current).
struct StateLog : TrackingStateListener {
  std::vector<std::pair<TrackingState, TrackingState>> heard;
  void OnTrackingStateChanged(TrackingState previous, TrackingState current) override {
    heard.emplace_back(previous, current);
  }
};

// Every cloud recognition event it hears, as a short text.
struct RecognitionLog : CloudRecognitionListener {
  std::vector<std::string> heard;
  void OnReady() override { heard.push_back("ready"); }
  // Worded differently from the other overload, so a test can tell which of the two was called.
  void OnReady(TargetFinder&) override { heard.push_back("ready with finder"); }
  void OnInitFailed(InitError error) override { heard.push_back("init " + std::string(CodeName(error))); }
  void OnUpdateFailed(UpdateError error) override { heard.push_back("update " + std::string(CodeName(error))); }
  void OnScanningChanged(bool scanning) override { heard.push_back(scanning ? "scanning" : "not scanning"); }
  void OnSearchResult(const SearchResult& r) override {
    // A missing metadata value is written as "(none)": target "chair" with id "7" gives "result
    // chair 7 (none)".
    heard.push_back("result " + r.targetName + " " + r.uniqueTargetId + " " + r.metadata.value_or("(none)"));
  }
};

// A camera scene with a cloud recognition and two template objects.
class ArScene : public ::testing::Test {
 protected:
  testing::TestHost host;
  SimulatedTracking& camera = host.tracking();
  // Declared after the host and the camera because it is constructed from both.
  TrackingEngine engine{host.world(), camera};
  RecognitionLog listener;
  CloudRecognition* recognition = nullptr;
  SceneObject* videoTemplate = nullptr;
  SceneObject* modelTemplate = nullptr;

  // Builds and loads the scene; the recognition starts with the first frame.
  void Load() {
    // The engine is made a world service before the scene loads, so it can be found from the first
    // frame on.
    host.world().SetService(&engine);
    host.world().RegisterScene("Main", [this](Scene& s) {
      SceneObject& controller = s.CreateObject("CloudRecognition");
      recognition = &controller.Add<CloudRecognition>();
      // Added while the scene is built, ahead of the first frame, so the events of the start are
      // heard too.
      recognition->AddListener(listener);
      videoTemplate = &s.CreateObject("VideoTemplate");
      videoTemplate->Add<ImageTarget>();
      modelTemplate = &s.CreateObject("ModelTemplate");
      modelTemplate->Add<ImageTarget>();
    });
    host.world().LoadSceneNow("Main");
  }
  ImageTarget& targetOf(SceneObject* object) { return *object->ComponentOf<ImageTarget>(); }
  std::vector<std::string> arJournal() { return host.world().journal().Texts("ar"); }
};

}  // namespace orvella
