#pragma once
// A camera scene against the content server in-process on 127.0.0.1: the
// tracking engine on the simulated camera and the scene "Main", which the
// derived fixture builds. A derived SetUp serves its content before this
// one; calling SetUp again gives a fresh scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ar/cloud_recognition.h"
#include "platform/ar/image_target.h"
#include "platform/ar/tracking_engine.h"
#include "recognition/cloud_reco_event_handler.h"
#include "tests/support/content_server_host.h"

namespace orvella {

class ContentServerScene : public ::testing::Test {
 protected:
  void SetUp() override {
    world().SetService<TrackingEngine>(&engine);
    world().RegisterScene("Main", [this](Scene& scene) { Build(scene); });
    world().LoadSceneNow("Main");
    host().Step();
  }

  World& world() { return env.world(); }
  testing::TestHost& host() { return env.host(); }
  std::filesystem::path Media() const { return env.storage() / "Quiv1" / "Orvella"; }

  // The image recognised with one record of `kind`.
  void Recognise(const std::string& name, const std::string& kind, const std::string& children) {
    // The database keeps a byte-order mark ahead of the XML.
    const std::string metadata = "\xEF\xBB\xBF<cloudMarker><markers><marker id=\"" + kind + "\">" + children +
                                 "</marker></markers></cloudMarker>";
    ASSERT_TRUE(camera.SeeSearchResult({name, "uid-" + name, metadata}));
  }
  void Track(const std::string& name, TrackingState state) {
    ASSERT_TRUE(camera.SeeTrackingState(name, state));
    host().Step();
  }
  void Settle() { ASSERT_TRUE(env.Settle()); }

  // The addresses fetched (statistics are posted, content is got).
  std::vector<std::string> Fetched() {
    std::vector<std::string> urls;
    for (const std::string& line : env.Requests())
      if (line.rfind("GET ", 0) == 0) urls.push_back(line.substr(4, line.find(" -> ") - 4));
    return urls;
  }
  // Bodies of the statistics the server stored for one request type.
  std::vector<std::string> Reported(const std::string& request) {
    std::vector<std::string> bodies;
    for (const auto& report : env.server().StoredReports())
      if (report.request == request) bodies.push_back(report.body);
    return bodies;
  }

  // The derived fixture's scene.
  virtual void Build(Scene& s) = 0;
  static CloudRecoEventHandler& AddRecognition(Scene& s) {
    SceneObject& recognition = s.CreateObject("CloudRecognition");
    recognition.Add<CloudRecognition>();
    return recognition.Add<CloudRecoEventHandler>();
  }

  testing::ContentServerHost env;
  SimulatedTracking& camera = env.host().tracking();
  TrackingEngine engine{env.world(), camera};
};

}  // namespace orvella
