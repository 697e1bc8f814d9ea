// The placement scene's small rules: its addresses, the scale divisor, the
// box a renderer fills and the part of an asset a copy is made of.
#include <gtest/gtest.h>

#include "placement/every_http_as_https.h"
#include "placement/model_part_template.h"
#include "placement/placement_model.h"
#include "placement/placement_scale.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

TEST(PlacementAddresses, AreBuiltWithHttpAndFetchedWithEveryHttpMadeHttps) {
  EXPECT_EQ(PlacementModel::BundleFolderAddress("https://cdn.example:8443"),
            "http://cdn.example:8443/media/assetbundles/orvella");
  EXPECT_EQ(PlacementModel::BundleFolderAddress("cdn.example"), "http://cdn.example/media/assetbundles/orvella");
  struct Case {
    const char* address;
    const char* fetched;
  };
  for (const Case& c : {Case{"http://a/b", "https://a/b"}, Case{"http://a/http-guide", "https://a/https-guide"},
                        Case{"https://a", "httpss://a"}, Case{"a/b", "a/b"}, Case{"", ""}})
    EXPECT_EQ(EveryHttpAsHttps(c.address), c.fetched) << c.address;
}

TEST(PlacementScaleDivisor, IsAWholeSixteenBitNumberOtherThanZero) {
  struct Case {
    const char* text;
    std::optional<int> divisor;
  };
  // The limits are those of a signed 16-bit integer, so 32767 passes and 32768 doesn't. Spaces
  // around the number and a single sign are accepted, but the whole text has to be the number:
  // "2x" and "1.5" are refused rather than cut to 2 and 1. Zero is refused since it can't divide.
  const Case cases[] = {{"2", 2},         {" 4 ", 4},         {"+3", 3},       {"-2", -2},
                        {"32767", 32767}, {"-32768", -32768}, {"", {}},        {"two", {}},
                        {"0", {}},        {"32768", {}},      {"1.5", {}},     {"2x", {}},
                        {"+-2", {}},      {"-", {}},          {"99999999999", {}}};
  for (const Case& c : cases) {
    // A new host for each case gives it an empty log, so a line found there belongs to this text
    // alone.
    testing::TestHost host;
    EXPECT_EQ(ScaleDivisor(c.text, host.world().log()), c.divisor) << '"' << c.text << '"';
    EXPECT_EQ(host.world().log().Lines().empty(), c.divisor.has_value()) << "only a refusal is logged: " << c.text;
  }
}

TEST(PlacementScaleExtent, IsTheLargestHalfSideOfTheMeshsBoxAtItsScaleHoweverTurned) {
  testing::TestHost host;
  host.LoadScene([](Scene& s) {
    auto& renderer = s.CreateObject("Shape").Add<Renderer>();
    auto mesh = std::make_shared<Mesh>();
    // The box spans 1, 2 and 0.5, so its half sides are 0.5, 1 and 0.25 and the largest is 1. A
    // scale of 0.1 brings it to 0.1.
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 0.5f}};
    renderer.mesh = mesh;
  });
  SceneObject& shape = *host.world().scene()->Find("Shape");
  const Renderer& renderer = *shape.ComponentOf<Renderer>();
  EXPECT_FLOAT_EQ(LargestHalfExtent(renderer), 1);
  shape.transform().SetLocalScale({0.1f, 0.1f, 0.1f});
  EXPECT_FLOAT_EQ(LargestHalfExtent(renderer), 0.1f);
  // A world-aligned box around the turned shape would have a half side of about (0.5 + 1) * 0.707
  // * 0.1 = 0.106, well outside the tolerance below, so the measure must be taken in the mesh's
  // own axes.
  shape.transform().SetLocalEulerDegrees({0, 0, 45});  // a box along the world's axes would be wider
  EXPECT_NEAR(LargestHalfExtent(renderer), 0.1f, 1e-6f);
}

// Takes its children by value and moves them in, so a whole tree can be written as one nested
// expression.
ObjectTemplate Named(std::string name, std::vector<ObjectTemplate> children = {}) {
  ObjectTemplate object;
  object.name = std::move(name);
  object.children = std::move(children);
  return object;
}

TEST(PlacementModelPart, KeepsTheLinksInsideThePartAndDropsTheOthers) {
  ObjectTemplate asset = Named("Root", {Named("Body", {Named("Wheel"), Named("Door")}), Named("Road")});
  ComponentTemplate car{"Car", true, {}};
  // Link paths count from the asset's root. Once Body becomes the root of the part, "Body/Wheel"
  // has to read "Wheel" and "Body" itself the empty path, while "Road" has nothing left to point
  // at.
  car.fields["wheel"] = ObjectPaths{{"Body/Wheel"}};
  car.fields["self"] = ObjectPaths{{"Body"}};
  car.fields["road"] = ObjectPaths{{"Road"}};
  car.fields["parts"] = ObjectPaths{{"Body/Door", "Road"}};
  car.fields["speed"] = 3.0f;
  // The component is copied into Body here, so its fields have to be complete before this line.
  asset.children[0].components.push_back(car);

  const std::optional<ObjectTemplate> part = PartOfTemplate(asset, "Body");
  ASSERT_TRUE(part);
  EXPECT_EQ(part->name, "Body");
  const auto& fields = part->components.at(0).fields;
  EXPECT_EQ(std::get<ObjectPaths>(fields.at("wheel")).paths, std::vector<std::string>{"Wheel"});
  EXPECT_EQ(std::get<ObjectPaths>(fields.at("self")).paths, std::vector<std::string>{""});
  EXPECT_FALSE(fields.contains("road"));
  EXPECT_FALSE(fields.contains("parts")) << "one path outside is enough";
  EXPECT_TRUE(fields.contains("speed"));

  // The empty path selects the whole asset, and then no link is outside and none is rewritten.
  const std::optional<ObjectTemplate> whole = PartOfTemplate(asset, "");
  ASSERT_TRUE(whole);
  EXPECT_EQ(std::get<ObjectPaths>(whole->children[0].components[0].fields.at("road")).paths,
            std::vector<std::string>{"Road"});
  EXPECT_EQ(PartOfTemplate(asset, "Body/Door")->name, "Door");
  // A path that names no object gives no part, and a trailing slash counts as such a path instead
  // of being ignored.
  EXPECT_FALSE(PartOfTemplate(asset, "Body/Roof"));
  EXPECT_FALSE(PartOfTemplate(asset, "Body/"));
}

TEST(PlacementModelPart, PathsBelowAnObjectNameEachChildDown) {
  testing::TestHost host;
  host.LoadScene([](Scene& s) {
    SceneObject& root = s.CreateObject("Root(Clone)");
    // The inner call creates Body under the root and hands it over as the parent of Wheel.
    s.CreateObject("Wheel", &s.CreateObject("Body", &root));
    s.CreateObject("Elsewhere");
  });
  Scene& scene = *host.world().scene();
  SceneObject& root = *scene.Find("Root(Clone)");
  // An empty path and no path are different answers: the first means the object is the root
  // itself, the second that it doesn't lie below the root.
  EXPECT_EQ(PathBelow(root, root), "");
  EXPECT_EQ(PathBelow(root, *scene.Find("Root(Clone)/Body/Wheel")), "Body/Wheel");
  EXPECT_FALSE(PathBelow(root, *scene.Find("Elsewhere")));
}

}  // namespace
}  // namespace orvella
