// The chosen model: its bundle from the placement folder through the cache,
// its set-up in the placement object (scale, turn, copies, placer, touch
// handler, sound), a second model replacing the first, and the failures
// that leave the scene ready for another model.
#include <gtest/gtest.h>

#include "platform/ui/touch_gestures.h"
#include "tests/placement/placement_scene.h"

namespace orvella {
namespace {

class PlacementModels : public PlacementScene {
 protected:
  // The chair brings a sound of its own and the other model none, so the tests can tell a model's
  // sound from the scene's default.
  void SetUp() override {
    ServeSettings();
    ServeModel("chair", {.soundSeconds = 5});
    ServeModel("cardunavalle");
    Start();
  }
  // One finished choice gives three: the hidden instance, its copy in the placement object, and
  // the copy inside that object's clone below the anchor.
  std::size_t Instances() { return world().scene()->FindAllNamed("Model(Clone)").size(); }
};

TEST_F(PlacementModels, AChosenModelComesFromThePlacementFolderOverHttpsAndIsSetUp) {
  const std::size_t shows = Mark("show");
  Choose("chair");
  const std::string address = env.Url(BundlePath("chair"));
  EXPECT_EQ(manager->model.bundleAddress, "http://" + address.substr(8));
  EXPECT_EQ(Journal("bundle"), std::vector<std::string>{address + " 3 downloaded"});
  const std::vector<std::string> shown = Since("show", shows);
  // The size is asserted first, as the next check builds a range over the first two entries;
  // anything shown later is left out of the comparison.
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(std::vector(shown.begin(), shown.begin() + 2),
            (std::vector<std::string>{"DownloadAnimation", "DownloadFinished"}));
  EXPECT_FALSE(Shown(manager->downloadAnimation));
  host().Advance(0.5);
  EXPECT_FALSE(Shown(manager->downloadFinished)) << "a short notice";

  EXPECT_TRUE(shared().isComponentAdded);
  EXPECT_FALSE(shared().isDownload);
  // The instance serves as the source of the copies; what the user places are the copies checked
  // below.
  EXPECT_FALSE(manager->model.assetInstance->activeFlag()) << "the instance is kept out of sight";
  EXPECT_TRUE(manager->m_PlaneFinder->enabled());
  EXPECT_EQ(manager->m_PlaneFinder->hitTestMode, HitTestMode::Automatic);
  ASSERT_NE(manager->placer, nullptr);
  EXPECT_EQ(manager->placer->sceneObject().name(), "PlacementCube");
  EXPECT_FLOAT_EQ(manager->placer->ProductSize, manager->model.scale);
  ASSERT_NE(manager->touchHandler, nullptr);
  EXPECT_TRUE(manager->touchHandler->enablePinchScaling);
  EXPECT_EQ(manager->touchHandler->m_AugmentationObject, &Cube().transform());
  EXPECT_EQ(manager->placementUI, world().scene()->FindComponent<PlacementUi>());
  EXPECT_EQ(manager->m_PlacementAnchor, world().scene()->Find("PlacementAnchor")->ComponentOf<Anchor>());
  EXPECT_TRUE(shared().anchorExists);

  // The model's copy in the placement object, and the object's copy below
  // the anchor, both out of sight until the first tap.
  ASSERT_EQ(Cube().children().size(), 1u);
  const SceneObject& copy = *Cube().children()[0];
  EXPECT_EQ(copy.name(), "Model(Clone)");
  EXPECT_EQ(copy.transform().localScale(), Vec3::One());
  EXPECT_EQ(copy.transform().localRotation(), Quat::Identity());
  // Both copies are hidden through their renderers, unlike the instance, which is made inactive.
  EXPECT_FALSE(copy.ComponentOf<Renderer>()->enabled());
  EXPECT_FALSE(CubeShown());
  const SceneObject* below = world().scene()->Find("PlacementAnchor/AnchorPlacement/PlacementCube(Clone)");
  ASSERT_NE(below, nullptr);
  EXPECT_FALSE(below->ComponentOf<Renderer>()->enabled());
  EXPECT_EQ(below->children().size(), 1u);

  // Its own sound plays on the manager's source.
  EXPECT_EQ(manager->model.audi, modelSound);
  EXPECT_TRUE(modelSound->playing());
  EXPECT_EQ(modelSound->clip->name, "voice.wav");
  EXPECT_TRUE(ui->touchInput() && ui->mouseInput());
}

TEST_F(PlacementModels, AModelWithoutASoundPlaysTheScenesOwn) {
  Choose("cardunavalle");
  EXPECT_EQ(manager->model.my3DAudio, nullptr);
  // The clip is compared by identity with the scene's default, so another clip of the same content
  // would not pass.
  EXPECT_EQ(modelSound->clip, defaultSound);
  EXPECT_TRUE(modelSound->playing());
}

TEST_F(PlacementModels, ScaleFactorTwoMakesAModelOfScaleOneInAHalfExtentOfPoint05Point975) {
  Choose("chair");
  // Largest half-extent 0.05 (a unit shape at 0.1), a model of x scale 1.
  EXPECT_FLOAT_EQ(manager->model.max, 0.05f);
  EXPECT_FLOAT_EQ(manager->model.model3DoriginScale, 1);
  // The figures agree as 0.05 - 1 = -0.95 for the difference and (1 + 0.95) / 2 = 0.975 for the
  // scale.
  EXPECT_FLOAT_EQ(manager->model.scaleDiff, -0.95f);
  EXPECT_FLOAT_EQ(manager->model.scale, 0.975f);
  EXPECT_TRUE(ApproxEqual(manager->model.model3D->transform().localScale(), {0.975f, 0.975f, 0.975f}));
  // The model carries the scale as soon as the choice is done, but the placement object is checked
  // after a frame, once the placer has run.
  host().Step();
  EXPECT_TRUE(ApproxEqual(Cube().transform().localScale(), {0.975f, 0.975f, 0.975f})) << "the placer took it";
}

TEST_F(PlacementModels, EveryModelButOneIsTurnedUpAboutMinusXTheOtherTheOtherWay) {
  const Vec3 axis{-1, 0, 0};
  Choose("chair");
  EXPECT_TRUE(ApproxEqual(Cube().transform().localRotation(), Quat::FromAngleAxis(90, axis)));
  EXPECT_TRUE(ApproxEqual(Cube().transform().rotation() * Vec3::Forward(), Vec3::Up())) << "height along +z stands up";
  // The second choice is made in the same scene on purpose. Turns that added up would give 90 - 90
  // = 0 and leave the model lying down; the expected -90 shows that each choice starts from no
  // turn.
  Choose("cardunavalle");
  EXPECT_TRUE(ApproxEqual(Cube().transform().localRotation(), Quat::FromAngleAxis(-90, axis)));
  // This model's height runs along minus z, so the opposite turn is what stands it up.
  EXPECT_TRUE(ApproxEqual(Cube().transform().rotation() * -Vec3::Forward(), Vec3::Up()));
}

TEST_F(PlacementModels, ASecondModelReplacesThePlacedOneAndIsPlacedAfresh) {
  Choose("chair");
  host().Step();
  // The first model has to be really anchored, or the checks below could not tell a fresh
  // placement from one that never happened.
  Tap({540, 960});
  ASSERT_TRUE(manager->placer->IsPlaced());
  TouchGestures::Of(world()).Stroke({540, 400}, {0, 0}, 30, 1);  // the user turns the first one
  host().Step();

  Choose("cardunavalle");
  EXPECT_FLOAT_EQ(manager->model.scale, 0.975f) << "the size does not follow the last model's turn";
  EXPECT_EQ(Instances(), 3u) << "the new instance and its two copies only";
  EXPECT_EQ(world().scene()->FindAllNamed("PlacementCube(Clone)").size(), 1u);
  ASSERT_EQ(Cube().children().size(), 1u);
  // The placer belongs to one model and is replaced, while the touch handler is reused. A second
  // one of either would act on the same object twice.
  EXPECT_EQ(Cube().ComponentsOf<Placer>().size(), 1u) << "the old placer went";
  EXPECT_EQ(Cube().ComponentsOf<TouchHandler>().size(), 1u) << "the touch handler stays";

  // It follows the floor again until a tap anchors it.
  host().Step();
  EXPECT_FALSE(manager->placer->IsPlaced());
  // The first tap had hung the object under the anchor; having no parent again is what lets it
  // follow the floor.
  EXPECT_EQ(Cube().transform().parent(), nullptr);
  Tap({540, 700});
  EXPECT_TRUE(manager->placer->IsPlaced());
}

TEST_F(PlacementModels, AModelChosenAgainComesFromTheCache) {
  Choose("chair");
  Choose("chair");
  const std::string address = env.Url(BundlePath("chair"));
  EXPECT_EQ(Journal("bundle"), (std::vector<std::string>{address + " 3 downloaded", address + " 3 cached"}));
  const auto requests = Requests();
  // The journal has two entries but the server saw one request for the chair, so the second choice
  // did not touch the network for its bundle.
  EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                          [](const std::string& line) { return line.find("/Android/chair") != std::string::npos; }),
            1);
  EXPECT_TRUE(shared().isComponentAdded);
}

TEST_F(PlacementModels, OnlyTheLastOfTwoQuickChoicesIsSetUp) {
  OpenModelsPage();
  // The two messages go out with no frame between them, so the second name arrives before the
  // first model can be set up.
  Send("Keyword3D=chair");
  Send("Keyword3D=cardunavalle");
  ASSERT_TRUE(host().RunUntil([this] { return shared().isComponentAdded; }));
  // A few more frames give the dropped choice a chance to turn up late. Setting up both would
  // leave more than three instances, and the chair would bring its own clip in place of the
  // default.
  host().Step(3);
  EXPECT_EQ(manager->model.Modello3DSelected, "cardunavalle");
  EXPECT_EQ(Instances(), 3u);
  EXPECT_EQ(modelSound->clip, defaultSound);
}

TEST_F(PlacementModels, AFailedDownloadLeavesTheSceneReadyForAnotherModel) {
  Choose("missing");
  EXPECT_TRUE(Logged("HTTP/1.1 404 Not Found"));
  EXPECT_FALSE(Shown(manager->downloadAnimation));
  EXPECT_FALSE(Shown(manager->downloadFinished));
  // A download flag left set, or a finder left on, would carry the failure over into the next
  // choice, which is made below in the same scene.
  EXPECT_FALSE(shared().downloading);
  EXPECT_FALSE(shared().isComponentAdded);
  EXPECT_FALSE(manager->m_PlaneFinder->enabled());
  EXPECT_EQ(manager->placer, nullptr);

  Choose("chair");
  EXPECT_TRUE(shared().isComponentAdded);
  EXPECT_TRUE(manager->m_PlaneFinder->enabled());
}

TEST_F(PlacementModels, ABundleThatCannotBeOpenedEndsAsAFailedDownload) {
  // The address answers normally with bytes that are no archive, so the fetch itself succeeds and
  // opening the bundle is what fails.
  env.Serve(BundlePath("broken"), "not a zip");
  Choose("broken");
  EXPECT_FALSE(Shown(manager->downloadAnimation));
  EXPECT_FALSE(shared().isExist);
  EXPECT_FALSE(shared().isComponentAdded);
  EXPECT_EQ(manager->model.assetInstance, nullptr);
}

TEST_F(PlacementModels, AnInstanceWithoutTheModelTagIsNotSetUp) {
  ServeModel("untagged", {.tag = "Untagged"});
  Choose("untagged");
  EXPECT_FALSE(shared().isComponentAdded);
  // The bundle did load, and an instance exists but stays hidden. With the flag cleared the same
  // untagged asset is not set up over and over.
  EXPECT_FALSE(shared().isDownload) << "not tried again";
  EXPECT_FALSE(manager->model.assetInstance->activeFlag());
  EXPECT_FALSE(manager->m_PlaneFinder->enabled());
  EXPECT_TRUE(Cube().children().empty());
}

TEST_F(PlacementModels, ATaggedPartOfTheAssetIsWhatTheCopyHolds) {
  // The tag sits on the child and the root has a scale of its own, so the names below show which
  // of the two was taken: the tagged "Body", without its root.
  ServeModel("plinth", {.tagOnChild = true, .rootScale = "[2, 2, 2]"});
  Choose("plinth");
  ASSERT_EQ(Cube().children().size(), 1u);
  EXPECT_EQ(Cube().children()[0]->name(), "Body(Clone)");
  EXPECT_EQ(Cube().children()[0]->tag(), "3DModel");
  EXPECT_EQ(manager->model.model3D->name(), "Body");
}

TEST_F(PlacementModels, AScaleFactorThatIsNoWholeNumberKeepsTheModelsOwnScale) {
  // Replaced after Start, so that it overrides the factor in use. The text cannot be read as a
  // number, and the scale stays at the model's own 1 where the chair otherwise gets 0.975.
  manager->Android3DScaleFactor = "two";
  Choose("chair");
  EXPECT_FLOAT_EQ(manager->model.scale, 1);
  EXPECT_TRUE(world().log().Contains("Android3DScaleFactor \"two\" is not a whole number"));
  EXPECT_TRUE(shared().isComponentAdded) << "the model is still placed";
}

}  // namespace
}  // namespace orvella
