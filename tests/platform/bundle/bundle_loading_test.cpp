/*
 * Writes small zip bundles to disk, opens them and checks what comes out or why they are refused.
 * The good path goes from entries to a Bundle, from there to an asset's template tree, and from
 * the template to live objects in a scene, with fields, meshes, textures and sounds followed along
 * the way. The bad path takes the same valid entries, spoils them in one way per case and expects
 * a BundleError with a telling message. Templates and instances must both stay usable after the
 * bundle is unloaded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/bundle/bundle.h"
#include "platform/bundle/bundle_error.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/media/picture_encoding.h"
#include "platform/render/png_file.h"
#include "tests/platform/bundle/bundle_fixture.h"
#include "tests/support/test_host.h"
#include "tests/support/zip_writer.h"

namespace orvella {
namespace {

using testing::Marker;
using testing::Spin;

// The registry decides which component classes a bundle may name, and the host supplies a storage
// directory and a world. GoogleTest makes a new fixture for each test, so scenes and files are set
// up again every time.
class BundleLoading : public ::testing::Test {
 protected:
  ComponentRegistry registry = testing::TestRegistry();
  testing::TestHost host;

  // Each call writes to the same path, so a test that opens several bundles replaces the file each
  // time. The map hands its entries over sorted by name, which puts manifest.json after the
  // templates and models: the loader cannot count on meeting the manifest first.
  Bundle Open(const std::map<std::string, std::string>& entries, const BundleLimits& limits = {}) {
    std::vector<ZipEntryToWrite> zip;
    for (const auto& [name, data] : entries) zip.push_back({name, data});
    const auto path = host.storage() / "test.bundle";
    WriteZipArchive(path, zip);
    return Bundle::Open(path, registry, limits);
  }

  // The scene's setup function does nothing, so objects found in it later were put there by the
  // test. The world owns the scene; the reference is good while that scene stays loaded.
  Scene& EmptyScene() {
    host.world().RegisterScene("S", [](Scene&) {});
    host.world().LoadSceneNow("S");
    return *host.world().scene();
  }
};

TEST_F(BundleLoading, AValidBundleGivesItsAssetsTreesFieldsMeshAndSounds) {
  const Bundle bundle = Open(testing::ValidEntries());
  EXPECT_EQ(bundle.assetNames(), (std::vector<std::string>{"Boat", "Buoy"})) << "the manifest's order";

  const auto boat = bundle.LoadAsset("Boat");
  EXPECT_EQ(boat->name, "Boat");
  EXPECT_EQ(boat->position, (Vec3{1, 2, 3}));
  // The child count is asserted because the lines below index into the children.
  ASSERT_EQ(boat->children.size(), 2u);
  const ObjectTemplate& hull = boat->children[0];
  EXPECT_EQ(hull.name, "Hull");
  EXPECT_EQ(hull.tag, "3DModel");
  ASSERT_TRUE(hull.mesh);
  EXPECT_EQ(hull.mesh->vertices.size(), 3u);
  EXPECT_EQ(hull.mesh->uvs[2], (Vec2{0, 1}));
  EXPECT_EQ(hull.mesh->triangles, (std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_FLOAT_EQ(hull.mesh->colour.a, 0.5f);
  EXPECT_FALSE(boat->children[1].active);

  const WavSound* horn = bundle.Sound("horn.wav");
  ASSERT_TRUE(horn);
  EXPECT_EQ(horn->sampleRate, 8000u);
  // The clip has 8 data bytes of 16-bit mono, which makes 4 samples, or half a millisecond at 8000
  // per second.
  EXPECT_DOUBLE_EQ(horn->seconds(), 4.0 / 8000);
}

TEST_F(BundleLoading, AnInstanceIsACloneWithTheTemplatesObjectsAndFieldValues) {
  Scene& scene = EmptyScene();
  Bundle bundle = Open(testing::ValidEntries());
  const auto boat = bundle.LoadAsset("Boat");
  SceneObject& parent = scene.CreateObject("Target");
  SceneObject& made = Instantiate(*boat, scene, registry, &parent);

  EXPECT_EQ(made.Path(), "Target/Boat(Clone)");
  EXPECT_EQ(made.transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_NEAR(made.transform().localEulerDegrees().y, 90, 1e-3);
  SceneObject* hull = made.FindChild("Hull");
  ASSERT_TRUE(hull) << "only the root is renamed";
  EXPECT_EQ(hull->tag(), "3DModel");
  const Spin* spin = hull->ComponentOf<Spin>();
  ASSERT_TRUE(spin);
  EXPECT_TRUE(spin->enabled());
  EXPECT_FLOAT_EQ(spin->speed, 30);
  // Spin starts with speed 25 and speedWhenEnabled -1. Seeing 25 here would mean OnEnabled ran
  // before the fields were set, and -1 that it never ran.
  EXPECT_FLOAT_EQ(spin->speedWhenEnabled, 30) << "fields are set before the component is enabled";
  EXPECT_TRUE(spin->clockwise);
  EXPECT_EQ(spin->turns, -2);
  EXPECT_EQ(spin->label, "hull");
  EXPECT_EQ(spin->axis, (Vec3{0, 0, 1}));
  EXPECT_EQ(spin->horn.entry, "horn.wav");
  EXPECT_DOUBLE_EQ(spin->horn.seconds, 4.0 / 8000) << "a sound field carries the clip's length";
  SceneObject* sailOfThisInstance = made.FindChild("Sail");
  EXPECT_EQ(spin->partner, sailOfThisInstance) << "object fields resolve within the instance";
  EXPECT_EQ(spin->crew, (std::vector<SceneObject*>{&made, hull, sailOfThisInstance})) << "\"\" is the root";

  // The object with a model is drawn with it, in its colour, and its
  // collider takes the same shape; every instance has geometry of its own.
  const Renderer* renderer = hull->ComponentOf<Renderer>();
  ASSERT_TRUE(renderer);
  ASSERT_TRUE(renderer->mesh);
  EXPECT_EQ(renderer->mesh->TriangleCount(), 1u);
  EXPECT_EQ(renderer->mesh->normals.size(), 3u) << "normals are made for the renderer";
  EXPECT_FLOAT_EQ(renderer->material.color.r, 1);
  EXPECT_FLOAT_EQ(renderer->material.color.a, 0.5f);
  ASSERT_TRUE(hull->ComponentOf<Collider>());
  // The collider is declared in the template without a mesh of its own, so it has to pick up the
  // one made for the renderer.
  EXPECT_EQ(hull->ComponentOf<Collider>()->mesh, renderer->mesh);
  SceneObject& second = Instantiate(*boat, scene, registry);
  // The contents of the two meshes are alike, so this compares identity: changing one instance's
  // geometry must not reach the other.
  EXPECT_NE(second.FindChild("Hull")->ComponentOf<Renderer>()->mesh, renderer->mesh);
  // A partner resolved by name across the whole scene could land on the first instance's Sail; it
  // has to be the Sail beneath the same root.
  EXPECT_EQ(second.FindChild("Hull")->ComponentOf<Spin>()->partner, second.FindChild("Sail"));
  // Removing this instance matters for the count near the end of the test, which expects two
  // clones: the first one and the one made after the unload.
  scene.Destroy(second);

  SceneObject* sail = made.FindChild("Sail");
  ASSERT_TRUE(sail);
  EXPECT_FALSE(sail->activeFlag());
  EXPECT_EQ(sail->transform().localScale(), (Vec3{2, 2, 2}));
  ASSERT_TRUE(sail->ComponentOf<Marker>());
  // The template disables this component separately from its inactive object, so both flags are
  // checked.
  EXPECT_FALSE(sail->ComponentOf<Marker>()->enabled());

  // From here on the test holds on to the template, the instance and its sound while the bundle
  // itself is gone.
  bundle.Unload();
  EXPECT_FALSE(bundle.loaded());
  EXPECT_THROW(bundle.LoadAsset("Boat"), BundleError);
  EXPECT_EQ(boat->children.size(), 2u) << "a loaded template outlives the bundle";
  ASSERT_TRUE(spin->horn.wav);
  EXPECT_DOUBLE_EQ(spin->horn.wav->seconds(), 4.0 / 8000) << "a sound field's samples outlive the bundle";
  Instantiate(*boat, scene, registry);
  // A frame is run so that the count below is taken from a scene that has been updated since the
  // unload.
  host.Step();
  EXPECT_EQ(scene.FindAllNamed("Boat(Clone)").size(), 2u) << "instances stay after the unload";
  // A fresh bundle is opened because the first is unloaded and would throw for that reason,
  // whatever the name. Here the name itself is at fault: the manifest does not list it.
  EXPECT_THROW(Bundle(Open(testing::ValidEntries())).LoadAsset("Anchor"), BundleError);
}

// The model's texture reaches every instance's material as one picture (so
// it is uploaded once), from the PNG the tools write and from a JPEG.
TEST_F(BundleLoading, AModelsTextureIsDecodedIntoItsInstancesMaterials) {
  Scene& scene = EmptyScene();
  // JPEG blurs edges: quarters of 8 x 8 pixels, looked at in their middles.
  const auto picture = testing::CornersPicture(16);
  struct Case {
    const char* what;
    std::string glb;
    // The largest difference allowed per channel, out of 255. PNG is lossless, so it gets 0; JPEG
    // changes values even inside flat areas, so it gets 24.
    int tolerance;
  };
  const Case cases[] = {
      {"PNG", testing::TexturedTriangleGlb(picture), 0},
      {"JPEG", testing::EditedGlb(testing::TexturedTriangleGlb(picture), testing::ImageBytes(EncodePicture(*picture, PictureFormat::Jpeg))),
       24},
  };
  for (const Case& c : cases) {
    auto entries = testing::ValidEntries();
    entries["hull.glb"] = c.glb;
    const Bundle bundle = Open(entries);
    const auto boat = bundle.LoadAsset("Boat");
    // Both materials are reached through the object Instantiate returns, not by searching the
    // scene, since clones from the previous case are still there under the same names.
    const Material& one = Instantiate(*boat, scene, registry).FindChild("Hull")->ComponentOf<Renderer>()->material;
    const Material& two = Instantiate(*boat, scene, registry).FindChild("Hull")->ComponentOf<Renderer>()->material;
    ASSERT_TRUE(one.texture) << c.what;
    // Equal pixels in separate copies would not do: the two materials must point to the same
    // picture.
    EXPECT_EQ(one.texture, two.texture) << c.what << ": the instances share one picture";
    EXPECT_EQ(one.color, (Color{1, 1, 0.5f, 1})) << c.what << ": the colour stays, to multiply the texture";
    ASSERT_EQ(one.texture->width, 16);
    ASSERT_EQ(one.texture->height, 16);
    // These are the middles of the four quarters: red at 4, 4, green at 12, 4, blue at 4, 12 and
    // white at 12, 12. A flipped picture or swapped channels would therefore show.
    for (const auto& [x, y] : {std::pair{4, 4}, {12, 4}, {4, 12}, {12, 12}})
      for (int channel = 0; channel < 4; ++channel) {
        // Rows follow each other without padding, four bytes to a pixel. For x 4, y 12 and channel
        // 0 this gives (192 + 4) * 4 = 784.
        const std::size_t at = static_cast<std::size_t>((y * 16 + x) * 4 + channel);
        EXPECT_NEAR(one.texture->rgba[at], picture->rgba[at], c.tolerance) << c.what << " at " << x << ", " << y;
      }
  }
}

// Each case spoils the valid bundle in one way; the bundle must be refused
// with a message naming the fault and its place.
struct Hostile {
  const char* name;
  // Receives a fresh copy of the valid entries and changes it in place, so cases cannot affect one
  // another.
  std::function<void(std::map<std::string, std::string>&)> spoil;
  // Matched as a part of the error text, so a case can give the whole path to the fault or just
  // the words that matter.
  const char* message;
  // Cases that do not test a limit leave this out and run with the defaults.
  BundleLimits limits = {};
};

// Deriving from BundleLoading gives the cases its Open helper and registry; the second base
// supplies the case through GetParam.
class HostileBundle : public BundleLoading, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileBundle, IsRefusedNamingTheFault) {
  auto entries = testing::ValidEntries();
  GetParam().spoil(entries);
  try {
    // Opening alone has to throw, as no asset is loaded here. Faults in templates, models and
    // sounds must therefore be found while the bundle opens, not when an asset is first used.
    Open(entries, GetParam().limits);
    // FAIL records the failure and returns from the test without throwing a BundleError, so it
    // cannot be mistaken for the refusal. An exception of another type passes the catch below and
    // is reported by GoogleTest as a failure.
    FAIL() << "the bundle opened";
  } catch (const BundleError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// This replaces the whole template, so Boat loses its hull and sail unless the new JSON names
// them. The model and sound entries remain in the bundle, valid but no longer referred to by Boat.
void SetBoat(std::map<std::string, std::string>& e, const std::string& json) { e["Boat.json"] = json; }

using json = nlohmann::json;

// The hull's model, textured and then spoilt by `edit`.
void SpoilTexture(std::map<std::string, std::string>& e, const std::function<void(json&, std::string&)>& edit) {
  // The edit runs on the parsed glTF and its binary chunk, and the file is then put together again
  // with correct lengths. The container stays well formed, so the refusal comes from what the edit
  // changed.
  e["hull.glb"] = testing::EditedGlb(testing::TexturedTriangleGlb(), edit);
}

// The width and height are widened before they are multiplied, so the byte count is not computed
// in int. A 256 x 256 picture takes 262144 bytes, while 4097 x 1 takes just 16388 and so breaks
// the side limit without being large.
std::shared_ptr<const Picture> Grey(int width, int height) {
  return std::make_shared<const Picture>(
      Picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 128)});
}

// Each name becomes part of a test's name, so it must be unique and made of letters and digits.
// Limits are lowered in a case to keep its data small: 4096 bytes against 2048, for instance.
// TooManyObjects shows that the object limit spans the bundle: Boat with A and B makes three, and
// Buoy is the fourth that exceeds it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileBundle,
    ::testing::Values(
        Hostile{"UnknownClass",
                [](auto& e) { SetBoat(e, R"({"children": [{"name": "Hull", "components": [{"class": "Shell"}]}]})"); },
                "asset \"Boat\", object \"Boat/Hull\": unknown component class \"Shell\""},
        Hostile{"FieldOfTheWrongType",
                [](auto& e) { SetBoat(e, R"({"components": [{"class": "Spin", "fields": {"speed": "fast"}}]})"); },
                "object \"Boat\": component \"Spin\", field \"speed\" must be a number"},
        Hostile{"FractionForAnInteger",
                [](auto& e) { SetBoat(e, R"({"components": [{"class": "Spin", "fields": {"turns": 1.5}}]})"); },
                "field \"turns\" must be a 32-bit integer"},
        Hostile{"IntegerBeyond32Bits",
                [](auto& e) { SetBoat(e, R"({"components": [{"class": "Spin", "fields": {"turns": 4294967296}}]})"); },
                "field \"turns\" must be a 32-bit integer"},
        Hostile{"UnknownField",
                [](auto& e) { SetBoat(e, R"({"components": [{"class": "Spin", "fields": {"colour": 1}}]})"); },
                "field \"colour\": no such field"},
        Hostile{"UnknownObjectKey", [](auto& e) { SetBoat(e, R"({"script": "rm -rf"})"); }, "unknown key \"script\""},
        Hostile{"ZipEscape", [](auto& e) { e["../escape.wav"] = testing::TinyWav(); }, "\"..\" segment"},
        Hostile{"AbsoluteEntry", [](auto& e) { e["/etc/horn.wav"] = testing::TinyWav(); }, "absolute entry name"},
        Hostile{"Oversized", [](auto& e) { e["big.wav"] = std::string(4096, 'x'); }, "unpacks to more than 2048 bytes",
                BundleLimits{.maxUnpackedBytes = 2048}},
        Hostile{"TooManyObjects",
                [](auto& e) { SetBoat(e, R"({"children": [{"name": "A"}, {"name": "B"}]})"); },
                "more than 3 objects", BundleLimits{.maxObjects = 3}},
        Hostile{"MalformedGltf", [](auto& e) { e["hull.glb"] = "glTF but not really"; }, "model \"hull.glb\""},
        Hostile{"TruncatedGltf", [](auto& e) { e["hull.glb"].resize(e["hull.glb"].size() / 2); }, "model \"hull.glb\""},
        Hostile{"MissingMesh",
                [](auto& e) { SetBoat(e, R"({"children": [{"name": "Hull", "mesh": "keel.glb"}]})"); },
                "object \"Boat/Hull\": no model entry \"keel.glb\""},
        Hostile{"MalformedWav", [](auto& e) { e["horn.wav"] = "RIFF....WAVEdata"; }, "sound \"horn.wav\""},
        Hostile{"TemplateNotJson", [](auto& e) { SetBoat(e, "{"); }, "asset \"Boat\": its template is not JSON"},
        Hostile{"AssetWithoutTemplate", [](auto& e) { e.erase("Buoy.json"); }, "asset \"Buoy\" has no template"},
        Hostile{"NoManifest", [](auto& e) { e.erase("manifest.json"); }, "no manifest.json"},
        Hostile{"OtherFormat", [](auto& e) { e["manifest.json"] = R"({"format": 2, "assets": ["Boat"]})"; },
                "format 2"},
        Hostile{"UnlistedEntry", [](auto& e) { e["run.sh"] = "#!/bin/sh"; }, "entry \"run.sh\" is neither"},
        Hostile{"SoundWithoutEntry",
                [](auto& e) { SetBoat(e, R"({"components": [{"class": "Spin", "fields": {"horn": "bell.wav"}}]})"); },
                "field \"horn\": no sound entry \"bell.wav\""},
        Hostile{"ObjectOutsideTheAsset",
                [](auto& e) {
                  // The empty path is valid and means the root, so the message must single out the
                  // second path in the list.
                  SetBoat(e, R"({"children": [{"name": "Hull", "components": [{"class": "Spin", "fields": {"crew": ["", "Mast"]}}]}]})");
                },
                "object \"Boat/Hull\": component \"Spin\", field \"crew\": no object \"Mast\" in the asset"},
        Hostile{"ObjectNotAPath",
                [](auto& e) { SetBoat(e, R"({"components": [{"class": "Spin", "fields": {"partner": 3}}]})"); },
                "field \"partner\" must be the path of an object of the asset"},
        Hostile{"RootNamedOtherwise", [](auto& e) { SetBoat(e, R"({"name": "Ship"})"); },
                "the root object must be named after its asset"},
        // Textures: the image must lie in the model's own buffer, be a PNG or
        // JPEG that decodes, fit the limits and have texture coordinates.
        Hostile{"TextureGivenByUri", [](auto& e) { SpoilTexture(e, [](json& g, std::string&) { g["images"][0] = {{"uri", "/etc/passwd"}}; }); },
                "asset \"Boat\", object \"Boat/Hull\": model \"hull.glb\": image 0 is given by URI"},
        Hostile{"BufferGivenByUri",
                [](auto& e) {
                  // The model's own buffer stays first and intact, and the edit adds a second one
                  // that points outside the file. EditedGlb updates the length of buffer 0 alone,
                  // so this entry reaches the loader as written.
                  SpoilTexture(e, [](json& g, std::string&) { g["buffers"].push_back({{"uri", "/etc/passwd"}, {"byteLength", 4}}); });
                },
                "model \"hull.glb\": not a glTF binary file"},
        Hostile{"TruncatedTexture",
                [](auto& e) { SpoilTexture(e, testing::ImageBytes(EncodePng(*testing::CornersPicture()).substr(0, 40))); },
                "model \"hull.glb\": image 0: cannot decode picture"},
        Hostile{"TextureOfAnotherFormat", [](auto& e) { SpoilTexture(e, testing::ImageBytes("GIF89a\x02\0\x02\0")); },
                "model \"hull.glb\": image 0 is not a PNG or JPEG image"},
        Hostile{"TextureWithoutCoordinates",
                [](auto& e) {
                  // The material still refers to its texture; just the mesh's link to the
                  // coordinates is removed. A model with neither would have nothing to complain
                  // about.
                  SpoilTexture(e, [](json& g, std::string&) { g["meshes"][0]["primitives"][0]["attributes"].erase("TEXCOORD_0"); });
                },
                "the base colour texture needs texture coordinates (TEXCOORD_0)"},
        Hostile{"TextureOnOtherCoordinates",
                [](auto& e) {
                  // In glTF texCoord picks the coordinate set by number, so 1 asks for TEXCOORD_1
                  // in place of the default TEXCOORD_0.
                  SpoilTexture(e, [](json& g, std::string&) { g["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["texCoord"] = 1; });
                },
                "TEXCOORD_1; only TEXCOORD_0 is read"},
        Hostile{"TextureOverItsSide", [](auto& e) { e["hull.glb"] = testing::TexturedTriangleGlb(Grey(4097, 1)); },
                "model \"hull.glb\": image 0 is 4097 x 1 pixels, more than 4096 a side"},
        Hostile{"TextureOverTheUnpackedSize", [](auto& e) { e["hull.glb"] = testing::TexturedTriangleGlb(Grey(256, 256)); },
                "image 0 decodes to 262144 bytes, more than the", BundleLimits{.maxUnpackedBytes = 128 << 10}},
        Hostile{"UnusedModelWithAFault",
                [](auto& e) {
                  // No template mentions this model and hull.glb is still valid, so the refusal
                  // shows that models are checked whether or not an object uses them.
                  e["spare.glb"] = testing::EditedGlb(testing::TexturedTriangleGlb(), [](json& g, std::string&) { g["images"][0] = {{"uri", "x.png"}}; });
                },
                "model \"spare.glb\": image 0 is given by URI"}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

TEST_F(BundleLoading, BytesThatAreNoZipAreRefused) {
  // Read takes the bundle's bytes themselves, where Open takes a path. Both must report failure as
  // a BundleError, so a caller can handle a damaged bundle and an absent file in the same way.
  EXPECT_THROW(Bundle::Read("not a zip", registry), BundleError);
  EXPECT_THROW(Bundle::Open(host.storage() / "missing.bundle", registry), BundleError);
}

}  // namespace
}  // namespace orvella
