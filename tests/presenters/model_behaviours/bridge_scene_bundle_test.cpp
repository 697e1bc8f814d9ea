/*
 * Packs a model description with a bridge manager, two spans, a car, a boat and a windmill into a
 * bundle file, then opens and instantiates it in a test scene. The tests check that paths written
 * in the model become pointers to the instantiated objects and that field values reach the
 * components. The last test sets the shared start flag and lets the scene run until the flag falls
 * again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bundle/bundle.h"
#include "platform/bundle/component_registry.h"
#include "platform/engine/world.h"
#include "presenters/bundle/bundle_components.h"
#include "presenters/model_behaviours/boat_path_follower.h"
#include "presenters/model_behaviours/destructible_objects.h"
#include "presenters/model_behaviours/path_follower.h"
#include "presenters/model_behaviours/ponte_girevole_manager.h"
#include "presenters/model_behaviours/rotate_asset.h"
#include "presenters/model_behaviours/rotate_asset_with_y_play_pause.h"
#include "presenters/model_behaviours/turn_degree.h"
#include "tests/support/test_host.h"
#include "tests/support/zip_writer.h"

namespace orvella {
namespace {

// A model carrying the bridge scene and the other behaviours, as an author
// writes it: the manager names its spans, cars and boat by path, and each
// follower names the points of its path.
constexpr const char* kBridgeModel = R"({"name": "Ponte", "tag": "3DModel",
  "components": [{"class": "PonteGirevoleManager", "fields": {
      "ponte1": "Spans/Left", "ponte2": "Spans/Right", "carManager": ["Road/Car"],
      "boatManager": "River/Boat", "boat": "River/Boat"}}],
  "children": [
    {"name": "Spans", "children": [
      {"name": "Left", "components": [{"class": "TurnDegree", "fields": {
          "isRotateY": true, "remainingRotation": 30, "myRotationSpeed": 0.2, "myRotationDegree": 50,
          "positiveRotation": false}}]},
      {"name": "Right", "components": [{"class": "TurnDegree", "fields": {"isRotateX": true, "isRotateZ": true}}]}]},
    {"name": "Road", "children": [
      {"name": "Car", "components": [{"class": "PathFollower", "fields": {
          "path": ["Road/P0", "Road/P1"], "speed": 10, "reachDist": 0.5, "currentPoint": 1}}]},
      {"name": "P0", "position": [0, 0, 0]},
      {"name": "P1", "position": [4, 0, 0]}]},
    {"name": "River", "children": [
      {"name": "Boat", "components": [{"class": "BoatPathFollower", "fields": {"path": ["River/B0"], "speed": 3}}]},
      {"name": "B0", "position": [0, 0, 3]}]},
    {"name": "Windmill", "components": [
      {"class": "RotateAsset", "fields": {"isRotateZ": true, "positiveRotation": true, "myRotationSpeed": 50}},
      {"class": "DestructibleObjects"},
      {"class": "RotateAssetWithYPlayPause", "fields": {"myRotationSpeed": 30, "resetRotationSpeed": 2}}]}]})";

// The constructor builds everything, so each test works on a freshly instantiated model of its
// own.
class BridgeModelBundle : public ::testing::Test {
 protected:
  testing::TestHost host;
  SceneObject* root = nullptr;

  // The archive has to be written before it is opened. The scene callback captures `model` by
  // reference, so it must run before this constructor returns.
  BridgeModelBundle() {
    const auto file = host.storage() / "ponte.bundle";
    WriteZipArchive(file, {{"manifest.json", R"({"format": 1, "assets": ["Ponte"]})"}, {"Ponte.json", kBridgeModel}});
    const Bundle bundle = Bundle::Open(file, BundleComponentsOf(host.world()));
    const auto model = bundle.LoadAsset("Ponte");
    host.LoadScene([&](Scene& s) { root = &Instantiate(*model, s, BundleComponentsOf(host.world())); });
  }

  // Gives null both when the path leads nowhere and when the object lacks the component, so a
  // caller that needs the component must check the result.
  template <class T>
  T* On(const char* path) const {
    SceneObject* object = root->FindChild(path);
    return object ? object->ComponentOf<T>() : nullptr;
  }
};

TEST_F(BridgeModelBundle, TheManagerGetsItsSpansCarsAndBoatFromTheModelItself) {
  const auto* manager = root->ComponentOf<PonteGirevoleManager>();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->ponte1, On<TurnDegree>("Spans/Left"));
  EXPECT_EQ(manager->ponte2, On<TurnDegree>("Spans/Right"));
  // Paths count from the model's root, for the manager and for components deeper down alike: the
  // car names its points "Road/P0" and "Road/P1" although it sits in Road itself.
  EXPECT_EQ(manager->carManager, (std::vector<PathFollower*>{On<PathFollower>("Road/Car")}));
  // This field and the next carry the same path, "River/Boat", but one receives the follower
  // component and the other the object that holds it.
  EXPECT_EQ(manager->boatManager, On<BoatPathFollower>("River/Boat"));
  EXPECT_EQ(manager->boat, root->FindChild("River/Boat"));
  // Two nulls would compare equal above, so these checks prove that the lookups found something.
  EXPECT_NE(manager->ponte1, nullptr);
  EXPECT_NE(manager->boatManager, nullptr);
}

TEST_F(BridgeModelBundle, EachBehaviourTakesTheFieldsTheModelSets) {
  const auto* left = On<TurnDegree>("Spans/Left");
  ASSERT_TRUE(left);
  EXPECT_TRUE(left->isRotateY);
  EXPECT_FALSE(left->positiveRotation);
  EXPECT_FLOAT_EQ(left->remainingRotation, 30);
  EXPECT_FLOAT_EQ(left->myRotationSpeed, 0.2f);
  EXPECT_FLOAT_EQ(left->myRotationDegree, 50);
  const auto* right = On<TurnDegree>("Spans/Right");
  ASSERT_TRUE(right);
  // The model sets X and Z and leaves Y out, so this also shows that an unset axis stays false.
  EXPECT_TRUE(right->isRotateX && right->isRotateZ && !right->isRotateY);

  const auto* car = On<PathFollower>("Road/Car");
  ASSERT_TRUE(car);
  ASSERT_EQ(car->path.size(), 2u);
  // The path holds the transforms of the scene's own points, not copies of their positions. With
  // two points the valid indexes are 0 and 1, so the currentPoint of 1 checked below is the last
  // one.
  EXPECT_EQ(car->path[1], &root->FindChild("Road/P1")->transform());
  EXPECT_FLOAT_EQ(car->speed, 10);
  EXPECT_FLOAT_EQ(car->reachDist, 0.5f);
  EXPECT_EQ(car->currentPoint, 1);
  const auto* boat = On<BoatPathFollower>("River/Boat");
  ASSERT_TRUE(boat);
  EXPECT_EQ(boat->path, (std::vector<Transform*>{&root->FindChild("River/B0")->transform()}));
  EXPECT_FLOAT_EQ(boat->speed, 3);

  const auto* spin = On<RotateAsset>("Windmill");
  ASSERT_TRUE(spin);
  EXPECT_TRUE(spin->isRotateZ && spin->positiveRotation);
  EXPECT_FLOAT_EQ(spin->myRotationSpeed, 50);
  // The windmill carries two rotation components that both have a myRotationSpeed; 50 on the first
  // and 30 on this one show that the values are not mixed up.
  const auto* rotation = On<RotateAssetWithYPlayPause>("Windmill");
  ASSERT_TRUE(rotation);
  EXPECT_FLOAT_EQ(rotation->myRotationSpeed, 30);
  EXPECT_FLOAT_EQ(rotation->resetRotationSpeed, 2);
  EXPECT_TRUE(On<DestructibleObjects>("Windmill"));
}

TEST_F(BridgeModelBundle, TheSceneFromTheBundlePlaysThrough) {
  // One frame runs before the flag is raised, so the scene is already under way when the start
  // comes.
  host.Step();
  // The flag belongs to the state the manager class shares within this world, not to the manager
  // object, so it is reached without looking the manager up.
  host.world().ClassState<PonteGirevoleManager::Shared>().startSceneON = true;
  auto* left = On<TurnDegree>("Spans/Left");
  host.TimeWhen([&] { return left->enabled(); }, 10);
  // The flag was raised above, so seeing it false here means the scene itself has cleared it.
  host.TimeWhen([&] { return !host.world().ClassState<PonteGirevoleManager::Shared>().startSceneON; }, 10);
  // The model starts the left span with 30 remaining; zero or less means that the whole turn was
  // used up, and a last step may go past zero.
  EXPECT_LE(left->remainingRotation, 0);
}

}  // namespace
}  // namespace orvella
