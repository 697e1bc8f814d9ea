// Model bundles may carry the decorative motions, the finger gestures and
// the tracked sound, with their fields.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/ar/image_target.h"
#include "platform/bundle/bundle.h"
#include "presenters/bundle/bundle_components.h"
#include "presenters/scene_behaviours/audio_tracking_manager.h"
#include "presenters/scene_behaviours/bouyancy_simple.h"
#include "presenters/scene_behaviours/fl_fill_amount.h"
#include "presenters/scene_behaviours/fl_rotate.h"
#include "presenters/scene_behaviours/fl_rotate_skip.h"
#include "presenters/scene_behaviours/fl_scale_tween.h"
#include "presenters/scene_behaviours/lava_movement_01.h"
#include "presenters/scene_behaviours/simple_move.h"
#include "presenters/scene_behaviours/simple_rotate.h"
#include "presenters/scene_behaviours/simple_rotate_scale.h"
#include "tests/support/test_host.h"
#include "tests/support/zip_writer.h"

namespace orvella {
namespace {

// Takes one asset through the real route: JSON entries are zipped, opened as a bundle and
// instantiated in a scene, and the fields are then read back from the components.
TEST(BundledBehaviours, ABundleSetsEveryBehavioursFieldsOnItsInstance) {
  testing::TestHost host;
  // The name has to agree in three places: the manifest's asset list, the entry Toy.json and the
  // LoadAsset call.
  const std::map<std::string, std::string> entries = {
      {"manifest.json", R"({"format": 1, "assets": ["Toy"]})"},
      {"Toy.json", R"({"name": "Toy", "components": [
          {"class": "SimpleMove"}, {"class": "SimpleRotate"}, {"class": "SimpleRotateScale"},
          {"class": "FLFillAmount"}, {"class": "AudioTrackingManager"},
          {"class": "FLRotate", "fields": {"rotateSpeed": 90}},
          {"class": "FLRotateSkip", "fields": {"skipTime": 0.25, "skipAngle": 30}},
          {"class": "FLScaleTween", "fields": {"delay": 1.5, "scaleSize": [2, 3, 4], "animatTime": 0.75}},
          {"class": "BouyancySimple", "fields": {"frequencyMin": 3, "frequencyMax": 4, "magnitude": 0.5}},
          {"class": "LavaMovement_01", "fields": {"scrollSpeed": 2}}]})"}};
  std::vector<ZipEntryToWrite> zip;
  // The map hands out its entries sorted by name, and capitals sort first, so Toy.json is written
  // ahead of the manifest. Opening must not rely on the manifest coming first.
  for (const auto& [name, data] : entries) zip.push_back({name, data});
  WriteZipArchive(host.storage() / "toy.bundle", zip);
  // The same registry serves opening and instantiating, since it ties the class names in the JSON
  // to components.
  const ComponentRegistry& registry = BundleComponentsOf(host.world());
  const Bundle bundle = Bundle::Open(host.storage() / "toy.bundle", registry);

  // The toy goes below an image target because its AudioTrackingManager looks for one among its
  // parents.
  host.LoadScene([](Scene& s) { s.CreateObject("Template").Add<ImageTarget>(); });
  SceneObject& toy = Instantiate(*bundle.LoadAsset("Toy"), *host.world().scene(), registry,
                                 host.world().scene()->Find("Template"));
  host.Step();

  // These five carry no fields in the JSON, so being created is all there is to check.
  for (bool made : {toy.ComponentOf<SimpleMove>() != nullptr, toy.ComponentOf<SimpleRotate>() != nullptr,
                    toy.ComponentOf<SimpleRotateScale>() != nullptr, toy.ComponentOf<FLFillAmount>() != nullptr,
                    toy.ComponentOf<AudioTrackingManager>() != nullptr})
    EXPECT_TRUE(made);
  EXPECT_EQ(toy.ComponentOf<FLRotate>()->rotateSpeed, 90);
  // Fractions such as 0.25, 0.5, 0.75 and 1.5 are exact in binary, so comparing for equality is
  // sound.
  EXPECT_EQ(toy.ComponentOf<FLRotateSkip>()->skipTime, 0.25f);
  EXPECT_EQ(toy.ComponentOf<FLRotateSkip>()->skipAngle, 30);
  EXPECT_EQ(toy.ComponentOf<FLScaleTween>()->delay, 1.5f);
  // The three JSON numbers fill x, y and z in that order.
  EXPECT_EQ(toy.ComponentOf<FLScaleTween>()->scaleSize, (Vec3{2, 3, 4}));
  EXPECT_EQ(toy.ComponentOf<FLScaleTween>()->animatTime, 0.75f);
  const auto* bob = toy.ComponentOf<BouyancySimple>();
  EXPECT_EQ(bob->magnitude, 0.5f);
  // The frequency is picked from between the minimum and maximum fields, so the test can hold it
  // to the range 3 to 4 but not to one value.
  EXPECT_GE(bob->frequency(), 3);
  EXPECT_LE(bob->frequency(), 4);
  EXPECT_EQ(toy.ComponentOf<LavaMovement_01>()->scrollSpeed, 2);
}

}  // namespace
}  // namespace orvella
