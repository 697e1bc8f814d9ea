/*
 * Checks that playing or stopping a particle system carries over to the systems below it, and that
 * systems and lights journal only real changes of state. The fixture builds a small tree of
 * objects, and the tests compare the journal's lines, which name each object by its path, as in
 * "fx/sparks play".
 */
#include <gtest/gtest.h>

#include "platform/engine/light.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/world.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

// fx (system, light) / sparks (inactive; system) / other (system)
class ParticlesAndLights : public ::testing::Test {
 protected:
  testing::TestHost host;
  ParticleSystem* fx = nullptr;
  ParticleSystem* sparks = nullptr;
  ParticleSystem* other = nullptr;
  Light* light = nullptr;

  void SetUp() override {
    host.LoadScene([this](Scene& s) {
      auto& root = s.CreateObject("fx");
      fx = &root.Add<ParticleSystem>();
      light = &root.Add<Light>();
      auto& child = s.CreateObject("sparks", &root);
      child.SetActiveFlag(false);
      sparks = &child.Add<ParticleSystem>();
      other = &s.CreateObject("other").Add<ParticleSystem>();
    });
  }
  std::vector<std::string> Lines(const char* channel) { return host.world().journal().Texts(channel); }
};

TEST_F(ParticlesAndLights, PlayAndStopReachTheSystemsBelowUnlessAskedNot) {
  fx->Play();
  fx->Play();  // already playing: no second line
  EXPECT_TRUE(fx->playing());
  EXPECT_TRUE(sparks->playing()) << "inactive children play too";
  EXPECT_FALSE(other->playing());

  fx->Stop(false);
  EXPECT_FALSE(fx->playing());
  EXPECT_TRUE(sparks->playing());
  // fx has already stopped, so it adds no line, but the call must still go down to sparks.
  fx->Stop();
  EXPECT_FALSE(sparks->playing());
  EXPECT_EQ(Lines(channel::kParticles),
            (std::vector<std::string>{"fx play", "fx/sparks play", "fx stop", "fx/sparks stop"}));
}

TEST_F(ParticlesAndLights, ALightJournalsOnlyItsChanges) {
  // The light starts on, so this writes nothing; nor does the second SetOn(false). Four calls
  // leave two lines.
  light->SetOn(true);
  light->SetOn(false);
  light->SetOn(false);
  light->SetOn(true);
  EXPECT_EQ(Lines(channel::kLight), (std::vector<std::string>{"fx off", "fx on"}));
}

}  // namespace
}  // namespace orvella
