/*
 * Checks the events and the journal of device tracking, and which trackers it offers on a given
 * phone. The engine starts in the first frame, while the trackers run only once a test starts
 * them. Surfaces can be hit only while the terrain tracker runs.
 */
#include <gtest/gtest.h>

#include "tests/platform/ar/ground_plane/ground_plane_scene.h"

namespace orvella {
namespace {

// Everything the tracking tells, in order.
struct Heard {
  std::vector<std::string> events;

  // The handlers keep a pointer to this object, so it must stay where it is once it listens; a
  // copy would not receive the events.
  void Listen(DeviceTracking& tracking) {
    tracking.started().Add([this] { events.push_back("started"); });
    tracking.paused().Add([this](bool paused) { events.push_back(paused ? "paused" : "resumed"); });
    tracking.trackerStarted().Add([this] { events.push_back("tracker started"); });
    tracking.poseStatusChanged().Add([this](DevicePoseStatus status) {
      events.push_back(status == DevicePoseStatus::Tracked ? "pose tracked" : "pose lost");
    });
  }
};

using DeviceTrackingEvents = GroundPlaneScene;

TEST_F(DeviceTrackingEvents, TheEngineStartsOnceInTheFirstFrameAfterEveryStart) {
  Load();
  // What a component does in its Start is in time to hear it.
  Heard heard;
  heard.Listen(*tracking);
  EXPECT_TRUE(heard.events.empty());
  host.Step(3);
  EXPECT_EQ(heard.events, std::vector<std::string>{"started"});
}

TEST_F(DeviceTrackingEvents, ThePositionalTrackerTellsItsStartAndThePoseStatus) {
  Load();
  host.Step();
  Heard heard;
  heard.Listen(*tracking);
  // The repeated Start leaves a single event and a single journal line. Only the positional
  // tracker shows up in the events: its start gives "tracker started" and "pose tracked", its stop
  // "pose lost". Its reset and the terrain tracker's start appear in the journal alone.
  tracking->positionalTracker()->Start();
  tracking->positionalTracker()->Start();
  tracking->terrainTracker()->Start();
  tracking->positionalTracker()->Reset();
  tracking->positionalTracker()->Stop();
  host.world().SetPaused(true);
  host.world().SetPaused(false);
  EXPECT_EQ(heard.events,
            (std::vector<std::string>{"tracker started", "pose tracked", "pose lost", "paused", "resumed"}));
  EXPECT_EQ(Journal("ar"), (std::vector<std::string>{"positional tracker start", "terrain tracker start",
                                                     "positional tracker reset", "positional tracker stop"}));
}

TEST_F(DeviceTrackingEvents, APhoneOffersOnlyTheTrackersItHas) {
  struct Case {
    bool positional, terrain;
  };
  // What the phone has is set before Load, as each round builds its scene anew. No tracker is
  // started here, so even the round with a terrain tracker hits no surface.
  for (const Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
    phone.floor.positionalTracker = c.positional;
    phone.floor.terrainTracker = c.terrain;
    Load();
    EXPECT_EQ(tracking->positionalTracker() != nullptr, c.positional);
    EXPECT_EQ(tracking->terrainTracker() != nullptr, c.terrain);
    EXPECT_FALSE(tracking->HitSurface({0, 0, 0}, {0, -1, 0})) << "no surface without the terrain tracker";
  }
}

TEST_F(DeviceTrackingEvents, SurfacesAreFoundWhileTheTerrainTrackerRuns) {
  Load();
  EXPECT_FALSE(tracking->HitSurface({0, 0, 0}, {0, -1, 0}));
  tracking->terrainTracker()->Start();
  EXPECT_TRUE(tracking->HitSurface({0, 0, 0}, {0, -1, 0}));
  tracking->terrainTracker()->Stop();
  EXPECT_FALSE(tracking->HitSurface({0, 0, 0}, {0, -1, 0}));
}

}  // namespace
}  // namespace orvella
