// Fading an object's materials out: their shading made blended, the alpha
// of their colour lowered over the fade time, then "FadeCompleted".
#include "shell/onboarding/fade.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/material.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/shader_catalogue.h"
#include "tests/support/test_host.h"

namespace orvella::testing {
namespace {

// Counts the FadeCompleted messages its object gets.
class CompletionCounter : public Component, public FadeCompletedReceiver {
 public:
  void FadeCompleted() override { ++count; }
  int count = 0;
};

class FadeTest : public ::testing::Test {
 protected:
  FadeTest() {
    // An empty scene, to which the tests add their objects afterwards.
    host.LoadScene([](Scene&) {});
  }

  World& world() { return host.world(); }
  // An object with one renderer of this material, a fade and a counter; the
  // fade starts on the next frame.
  Fade& Fading(const Material& material) {
    SceneObject& object = world().scene()->CreateObject("faded");
    renderer = &object.Add<Renderer>();
    renderer->material = material;
    Fade& fade = object.Add<Fade>();
    completions = &object.Add<CompletionCounter>();
    return fade;
  }
  Material& faded() { return renderer->material; }

  TestHost host;  // 30 frames a second
  // Both pointers follow the latest call of Fading. A test that fades several objects in turn sees
  // only the newest through them.
  Renderer* renderer = nullptr;
  CompletionCounter* completions = nullptr;
};

TEST_F(FadeTest, AStandardMaterialIsBlendedAndFadesOutOverFourSecondsThenTheObjectHearsOfIt) {
  Fading(Material{});
  host.Step();
  const double started = world().time().time;
  // A reference to the renderer's live material, so the later checks read its current values and
  // not a copy from the start.
  const Material& m = faded();
  EXPECT_EQ(m.settings.at("_Mode"), 2);
  EXPECT_EQ(m.settings.at("_SrcBlend"), 5);
  EXPECT_EQ(m.settings.at("_DstBlend"), 10);
  EXPECT_EQ(m.settings.at("_ZWrite"), 0);
  EXPECT_EQ(m.keywords, std::set<std::string>{"_ALPHABLEND_ON"});
  EXPECT_EQ(m.renderQueue, 3000);
  EXPECT_EQ(m.color.a, 1);

  host.Advance(2);
  // Two of the four seconds have passed, so the alpha is 1 - 2 / 4 = 0.5.
  EXPECT_NEAR(m.color.a, 0.5, 0.01);
  EXPECT_EQ(m.color.r, 1) << "only the alpha fades";
  EXPECT_EQ(completions->count, 0);
  const double done = host.TimeWhen([this] { return completions->count > 0; }, 2.1);
  EXPECT_NEAR(done - started, 4, 0.04);
  EXPECT_EQ(m.color.a, 0) << "fully clear at the end";
  // More frames after the end, in which a repeated message would raise the count.
  host.Step(5);
  EXPECT_EQ(completions->count, 1) << "one fade per start";
}

TEST_F(FadeTest, TheWaitTimeComesBeforeAnyChange) {
  Fade& fade = Fading(Material{.shader = "Legacy Shaders/Diffuse"});
  // Set after the fade was added but before its first frame, which is early enough for the wait to
  // apply.
  fade.waitTime = 1;
  // The variant has to be in the catalogue, or the material would keep its shading.
  ShaderCatalogue::Of(world()).Add("Legacy Shaders/Transparent/Diffuse");
  host.Advance(0.9);
  EXPECT_EQ(faded().shader, "Legacy Shaders/Diffuse");
  EXPECT_EQ(faded().color.a, 1);
  // 1.1 s in total, just past the wait: the shading has been exchanged and the alpha has begun to
  // fall.
  host.Advance(0.2);
  EXPECT_EQ(faded().shader, "Legacy Shaders/Transparent/Diffuse");
  EXPECT_TRUE(faded().settings.empty()) << "only standard shadings change their blend settings";
  EXPECT_LT(faded().color.a, 1);
}

TEST_F(FadeTest, ShadingsAreReplacedByTheirTransparentVariantWhenThereIsOne) {
  ShaderCatalogue& catalogue = ShaderCatalogue::Of(world());
  catalogue.Add("Legacy Shaders/Transparent/Diffuse");
  catalogue.Add("Transparent/VertexLit");
  struct Case {
    const char* shader;
    std::optional<std::string> replacement;
  };
  // Standard shadings and those that are already transparent come back unchanged, even
  // "Transparent/Cutout", which is not in the catalogue. For the others a "Mobile/" part gives way
  // to "Transparent/", behind "Legacy Shaders/" where that leads the name.
  const Case cases[] = {
      {"Standard", "Standard"},
      {"Standard (Specular setup)", "Standard (Specular setup)"},
      {"Legacy Shaders/Diffuse", "Legacy Shaders/Transparent/Diffuse"},
      {"Legacy Shaders/Mobile/Diffuse", "Legacy Shaders/Transparent/Diffuse"},
      {"Mobile/VertexLit", "Transparent/VertexLit"},
      {"VertexLit", "Transparent/VertexLit"},
      {"Mobile/Diffuse", std::nullopt},  // "Transparent/Diffuse" is not there
      {"Legacy Shaders/Transparent/Diffuse", "Legacy Shaders/Transparent/Diffuse"},
      {"Transparent/Cutout", "Transparent/Cutout"},
  };
  for (const Case& c : cases) EXPECT_EQ(Fade::GetReplacementFor(world(), c.shader), c.replacement) << c.shader;

  // Answers are kept for the whole app, a missing variant too.
  catalogue.Add("Transparent/Diffuse");
  // The loop above has already asked for this shading and got no variant, so adding one now comes
  // too late. The catalogue must be filled before the first question.
  EXPECT_EQ(Fade::GetReplacementFor(world(), "Mobile/Diffuse"), std::nullopt);
}

TEST_F(FadeTest, ThoseWithoutAVariantKeepTheirShadingAndFadeOnlyWithATintOrColour) {
  struct Case {
    const char* colorName;
    bool fades;
  };
  // The colour's name decides whether there is an alpha to lower. The shading has no variant in
  // any of the cases.
  for (const Case& c : {Case{"_TintColor", true}, Case{"_Color", true}, Case{"", false}, Case{"_BaseColor", false}}) {
    SCOPED_TRACE(c.colorName);
    Fade& fade = Fading(Material{.shader = "Particles/Additive", .colorName = c.colorName});
    fade.fadeTime = 1;
    // Half of the one second fade, where a fading colour is clearly below 1. The next advance goes
    // past the end, to 1.1 s.
    host.Advance(0.5);
    EXPECT_EQ(faded().shader, "Particles/Additive");
    EXPECT_EQ(faded().color.a < 1, c.fades);
    host.Advance(0.6);
    EXPECT_EQ(completions->count, 1) << "the end is told either way";
  }
}

TEST_F(FadeTest, GivenMaterialsFadeInsteadOfTheObjectsOwn) {
  // The fade is given a pointer to this material, so it must live as long as frames are stepped.
  Material given;
  Fade& fade = Fading(Material{});
  fade.materials = {&given};
  fade.replaceShaders = false;
  host.Advance(4.1);
  EXPECT_EQ(given.color.a, 0);
  // The object's own material keeps its full alpha, which shows that the given list replaces it
  // and does not add to it.
  EXPECT_EQ(faded().color.a, 1);
}

}  // namespace
}  // namespace orvella::testing
