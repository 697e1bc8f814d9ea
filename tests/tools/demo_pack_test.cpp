// The demo pack against its sources: every model, sound and bundle remade
// from demo/bundles/ must equal the committed file, and every demo target
// must lead to a bundle that holds what its presenter looks for; every video
// target's archive must be what demo/clips/ makes. A stale file fails with
// the advice to run demo/bundles/rebuild.sh or demo/clips/rebuild.sh.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "platform/bundle/bundle.h"
#include "platform/bundle/component_registry.h"
#include "platform/engine/scene.h"
#include "platform/engine/temp_folder.h"
#include "platform/media/audio_source.h"
#include "platform/media/ffmpeg/clip_decoder.h"
#include "platform/media/simulated_video.h"
#include "presenters/bundle/bundle_components.h"
#include "presenters/pack3d/fx_manager.h"
#include "recognition/root_class_serializer.h"
#include "recognition/zipper.h"
#include "tests/support/test_host.h"
#include "tools/pack/pack_command_line.h"

namespace orvella {
namespace {

namespace fs = std::filesystem;

// Runs the pack command in process on the sources under demo/ and compares its output, written to
// a temporary folder, with the committed content. The source folders or clip descriptions are
// listed first, a naming rule maps each to its published file, and then the two are compared as
// raw bytes. The second half works from the metadata in demo/targets: a record is deserialized,
// the bundle it names is loaded, and its object tree is flattened into a map of tags and a list of
// sound paths. The tests then query those. Content is only read here; rebuilt files go to the
// temporary folders.
const fs::path kDemo = fs::path(ORVELLA_SOURCE_DIR) / "demo";
// The path constants are built from one another at start-up, in the order they are declared, so a
// constant must stay below the ones it uses.
const fs::path kSources = kDemo / "bundles";
const fs::path kContent = kDemo / "content";

// Binary mode keeps line endings as they are. A file that cannot be opened reads as an empty
// string, so a comparison fails when just one side is missing.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns the command's exit code, 0 meaning success to the tests. The normal output is dropped,
// and err, when given, is overwritten on each call, so it holds the messages of the latest call
// only.
int Pack(const std::vector<std::string>& args, std::string* err = nullptr) {
  std::ostringstream out, errors;
  const int code = RunPackCommand(args, out, errors);
  if (err) *err = errors.str();
  return code;
}

// The placement scene's models, each published under its keyword alone.
const fs::path kPlacementSources = kSources / "placement";
const fs::path kPlacementBundles = kContent / "media/assetbundles/orvella/Android";

// Takes direct subfolders only and skips loose files. A folder that does not exist makes the
// iterator throw, which fails the test.
std::vector<fs::path> FoldersIn(const fs::path& folder) {
  std::vector<fs::path> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.is_directory()) folders.push_back(entry.path());
  // Directory iteration has no fixed order; sorting makes the runs and their failure messages come
  // in the same order everywhere.
  std::sort(folders.begin(), folders.end());
  return folders;
}

// The placement folder is a container and not a source itself, so it is taken out and its own
// subfolders are added in its place.
std::vector<fs::path> SourceFolders() {
  std::vector<fs::path> folders = FoldersIn(kSources);
  // Matches by path text: the iterator yields kSources joined with the entry's name, the same form
  // in which kPlacementSources is built.
  std::erase(folders, kPlacementSources);
  for (const fs::path& placement : FoldersIn(kPlacementSources)) folders.push_back(placement);
  return folders;
}

// Holds the naming rule in one place. A source demo/bundles/NAME maps to
// media/assetbundles/NAME/Android/NAME.bundle, while demo/bundles/placement/NAME maps to
// media/assetbundles/orvella/Android/NAME, with no extension. Nothing here checks that the file
// exists.
fs::path PublishedBundle(const fs::path& source) {
  const std::string name = source.filename().string();
  if (source.parent_path() == kPlacementSources) return kPlacementBundles / name;
  return kContent / "media/assetbundles" / name / "Android" / (name + ".bundle");
}

// Returns names without their extension, so that descriptions and made files can be compared as
// sets. A missing folder gives an empty set: a source without a sounds folder is fine as long as
// it holds no .wav either.
std::set<std::string> FilesWithExtension(const fs::path& folder, const std::string& extension) {
  std::set<std::string> stems;
  if (fs::is_directory(folder))
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == extension) stems.insert(entry.path().stem().string());
  return stems;
}

// One row for each kind of made file: the pack subcommand, where its descriptions lie and what it
// produces. Another kind needs just another row, as the test loops over the table.
struct MadeFile {
  const char* command;
  const char* descriptions;  // the subfolder
  const char* extension;
};
constexpr MadeFile kMadeFiles[] = {{"model", "models", ".glb"}, {"sound", "sounds", ".wav"}};

// Each .glb and .wav of a source folder is what its description makes, and
// none is without one.
TEST(DemoPack, ModelsAndSoundsAreRemadeFromTheirDescriptions) {
  TempFolder made;
  ASSERT_FALSE(SourceFolders().empty()) << kSources;
  for (const fs::path& source : SourceFolders()) {
    for (const auto& [kind, folder, extension] : kMadeFiles) {
      const std::set<std::string> described = FilesWithExtension(source / folder, ".json");
      // Set equality catches both faults at once: a description whose output was never committed,
      // and a committed file left behind after its description went.
      EXPECT_EQ(FilesWithExtension(source, extension), described)
          << source << ": every " << extension << " comes from " << folder << "/NAME.json";
      for (const std::string& name : described) {
        const fs::path output = made.path() / (name + extension);
        std::string err;
        // Stops the test on failure, since there would be no sound output to compare.
        ASSERT_EQ(Pack({kind, source / folder / (name + ".json"), output}, &err), 0) << err;
        // Compared inside EXPECT_TRUE and not with EXPECT_EQ, so that a mismatch does not print
        // whole binary files into the log.
        EXPECT_TRUE(Bytes(output) == Bytes(source / (name + extension))) << source / (name + extension) << " is stale: run demo/bundles/rebuild.sh";
      }
    }
  }
}

TEST(DemoPack, EachBundleIsRebuiltByteForByteAndPassesTheChecks) {
  TempFolder built;
  ASSERT_FALSE(SourceFolders().empty()) << kSources;
  for (const fs::path& source : SourceFolders()) {
    const fs::path published = PublishedBundle(source);
    ASSERT_TRUE(fs::exists(published)) << published;
    const fs::path rebuilt = built.path() / published.filename();
    std::string err;
    ASSERT_EQ(Pack({"bundle", "build", source, rebuilt}, &err), 0) << err;
    EXPECT_TRUE(Bytes(rebuilt) == Bytes(published)) << published << " differs from a build of " << source << ": run demo/bundles/rebuild.sh";
    // Checks the committed file, not the rebuilt one, so its result stands even when the byte
    // comparison above has failed.
    EXPECT_EQ(Pack({"bundle", "check", published}, &err), 0) << err;
  }
}

// The reverse of the rebuild test: it starts from the published files, so a bundle whose source
// folder was removed or renamed is found too.
TEST(DemoPack, EveryPublishedBundleHasItsSources) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kContent)) {
    // Placement bundles have no extension to know them by, so everything directly in their folder
    // counts as one.
    const bool placement = entry.path().parent_path() == kPlacementBundles;
    if (entry.path().extension() != ".bundle" && !placement) continue;
    const fs::path source = (placement ? kPlacementSources : kSources) / entry.path().stem();
    EXPECT_TRUE(fs::is_directory(source)) << entry.path() << " has no source folder";
    // Maps the source forward again. A NAME.bundle lying in a folder of another name has a source,
    // yet fails here because its path is not the one the rule gives.
    EXPECT_EQ(PublishedBundle(source), entry.path()) << "published where its name says";
  }
}

// ---- The video targets' clips ----

const fs::path kClipSources = kDemo / "clips";

std::vector<fs::path> ClipDescriptions() {
  std::vector<fs::path> descriptions;
  for (const fs::directory_entry& entry : fs::directory_iterator(kClipSources))
    if (entry.path().extension() == ".json") descriptions.push_back(entry.path());
  std::sort(descriptions.begin(), descriptions.end());
  return descriptions;
}

// A description clips/NAME.json maps to media/targets/NAME/NAME.zip; the test below also expects
// NAME.mp4 inside the archive.
fs::path PublishedClipArchive(const fs::path& description) {
  const std::string name = description.stem().string();
  return kContent / "media/targets" / name / (name + ".zip");
}

TEST(DemoPack, EachVideoArchiveIsRemadeByteForByteFromItsDescription) {
  TempFolder made;
  ASSERT_FALSE(ClipDescriptions().empty()) << kClipSources;
  for (const fs::path& description : ClipDescriptions()) {
    const fs::path published = PublishedClipArchive(description);
    const fs::path remade = made.path() / published.filename();
    std::string err;
    ASSERT_EQ(Pack({"clip", description, remade}, &err), 0) << err;
    EXPECT_TRUE(Bytes(remade) == Bytes(published)) << published << " is stale: run demo/clips/rebuild.sh";
  }
}

// Both media stacks play the clip for as long: the decoder reads the length
// and frame rate that the simulated player takes from the sidecar.
TEST(DemoPack, EachVideoArchiveHoldsAClipAsLongAsItsSidecarSays) {
  for (const fs::path& description : ClipDescriptions()) {
    const std::string clip = description.stem().string() + ".mp4";
    TempFolder unpacked;
    Zipper::UnZip(PublishedClipArchive(description), unpacked.path());
    const std::optional<ClipInfo> told = SimulatedVideo::ReadClip((unpacked.path() / clip).string());
    // Must stop here on failure, as the value is dereferenced below.
    ASSERT_TRUE(told) << clip;
    const ClipInfo decoded = ClipDecoder((unpacked.path() / clip).string()).info();
    EXPECT_NEAR(decoded.length, told->length, 1e-6) << clip;
    EXPECT_DOUBLE_EQ(decoded.frameRate, told->frameRate) << clip;
  }
}

// ---- Targets and what their presenters look for ----

struct TaggedObject {
  std::string path;
  // Not owned: points into the tree that FirstAsset::root keeps alive, so it must not outlive that
  // root.
  const ObjectTemplate* object;
};

// Walks parent before children, in child order. The root's path is empty, a child Lid of the root
// gets "Lid", and a child Knob of that gets "Lid/Knob".
void CollectTagged(const ObjectTemplate& object, const std::string& path, std::map<std::string, TaggedObject>& tags,
                   std::vector<std::string>& audioPaths) {
  // Returning here drops the whole subtree, so an active child of an inactive parent is not
  // collected either.
  if (!object.active) return;  // the presenters look among active objects
  // The first object met with a tag keeps it; later ones with the same tag are ignored.
  if (object.tag != "Untagged" && !tags.contains(object.tag)) tags[object.tag] = {path, &object};
  for (const ComponentTemplate& component : object.components)
    if (component.className == "AudioSource") audioPaths.push_back(path);
  for (const ObjectTemplate& child : object.children)
    CollectTagged(child, path.empty() ? child.name : path + "/" + child.name, tags, audioPaths);
}

bool Carries(const ObjectTemplate& object, const std::string& className) {
  return std::any_of(object.components.begin(), object.components.end(),
                     [&](const ComponentTemplate& c) { return c.className == className; });
}

// Counts objects, not components: an object with two sounds adds one. The starting object is
// included, and inactive objects count, unlike in CollectTagged.
std::size_t CountBelow(const ObjectTemplate& object, const std::string& className) {
  std::size_t count = Carries(object, className) ? 1 : 0;
  for (const ObjectTemplate& child : object.children) count += CountBelow(child, className);
  return count;
}

// The first asset of the bundle a target names, found in the demo content
// where the content server serves it.
struct FirstAsset {
  std::shared_ptr<const ObjectTemplate> root;
  std::map<std::string, TaggedObject> tags;
  std::vector<std::string> audioPaths;  // depth first, the order the presenters search
};

// Returns an empty FirstAsset when the bundle cannot be located, so callers must assert root
// before using the rest. ASSERT macros cannot be used in a function that returns a value, hence
// the EXPECTs followed by plain returns. The version is checked but plays no part in the path.
FirstAsset Load(const std::optional<std::string>& folder, const std::optional<std::string>& file,
                const std::optional<std::string>& version, const ComponentRegistry& registry) {
  const std::string base = "${BASE_URL}";
  EXPECT_TRUE(folder && folder->starts_with(base + "/")) << folder.value_or("(absent)");
  EXPECT_TRUE(version && !version->empty() && std::stoi(*version) >= 0) << "a version for the bundle cache";
  if (!folder || !file || !folder->starts_with(base + "/")) return {};
  // "${BASE_URL}/media/assetbundles/NAME" with file "NAME.bundle" becomes
  // media/assetbundles/NAME/Android/NAME.bundle under the content folder. The extra 1 skips the
  // slash; with it the right side would be an absolute path and would replace kContent.
  const fs::path bundleFile = kContent / (folder->substr(base.size() + 1) + "/Android/" + *file);
  if (!fs::exists(bundleFile)) {
    ADD_FAILURE() << bundleFile << " is not in the demo content";
    return {};
  }
  const Bundle bundle = Bundle::Open(bundleFile, registry);
  FirstAsset asset{bundle.LoadAsset(bundle.assetNames().front()), {}, {}};
  // Runs once root is stored in the asset, so the collected pointers stay valid after the return:
  // the shared tree does not move with the struct.
  CollectTagged(*asset.root, "", asset.tags, asset.audioPaths);
  return asset;
}

class DemoTargets : public ::testing::Test {
 protected:
  // The registry must be filled before a bundle is opened with it. Each test gets a fresh fixture,
  // hence its own registry.
  DemoTargets() { RegisterBundleComponents(registry); }

  static std::string Metadata(const std::string& name) { return Bytes(kDemo / "targets" / name); }

  ComponentRegistry registry;
  RootClassSerializer reader;
};

TEST_F(DemoTargets, EachPassesTheMetadataCheck) {
  for (const fs::directory_entry& entry : fs::directory_iterator(kDemo / "targets")) {
    std::string err;
    EXPECT_EQ(Pack({"meta", "check", entry.path()}, &err), 0) << entry.path() << ": " << err;
  }
}

// The object the model presenter hangs the rotation behaviour on, which a
// press must be able to hit, and the model's own sound.
TEST_F(DemoTargets, TheModelTargetShowsATouchableModelWithItsOwnSound) {
  // at(0) throws on an empty marker list, which fails the test instead of reading past the end.
  const Marker record = reader.Deserialize<CloudMarkerContainer>(Metadata("statue-3d.xml")).Markers.at(0);
  ASSERT_EQ(record.Id, "3D");
  const FirstAsset model = Load(record.UrlAssetBundle, record.AssetBundleFileName, record.AssetBundleVersion, registry);
  ASSERT_TRUE(model.root);
  ASSERT_TRUE(model.tags.contains("3DModel"));
  EXPECT_TRUE(model.tags.at("3DModel").object->mesh) << "drawn";
  EXPECT_TRUE(Carries(*model.tags.at("3DModel").object, "Collider")) << "touchable";
  EXPECT_FALSE(model.audioPaths.empty()) << "plays a sound of its own";
}

TEST_F(DemoTargets, TheDayAndNightTargetShowsTwoBundlesOfTheirOwnVersions) {
  const Marker3D3D record = reader.Deserialize<CloudMarkerContainer3D3D>(Metadata("lighthouse-3d3d.xml")).Markers.at(0);
  ASSERT_EQ(record.Id, "3D3D");
  // Folder and file name are joined, so two bundles may share one of them but not both.
  EXPECT_NE(record.UrlAssetBundle1.value_or("") + record.AssetBundleFileName1.value_or(""),
            record.UrlAssetBundle2.value_or("") + record.AssetBundleFileName2.value_or(""))
      << "two bundles";
  const FirstAsset day = Load(record.UrlAssetBundle1, record.AssetBundleFileName1, record.AssetBundleVersion1, registry);
  const FirstAsset night = Load(record.UrlAssetBundle2, record.AssetBundleFileName2, record.AssetBundleVersion2, registry);
  ASSERT_TRUE(day.root && night.root);
  ASSERT_TRUE(day.tags.contains("3DModel1"));
  EXPECT_TRUE(Carries(*day.tags.at("3DModel1").object, "Collider")) << "the day model carries the rotation behaviour";
  EXPECT_TRUE(night.tags.contains("3DModel2"));
  EXPECT_FALSE(day.audioPaths.empty());
}

TEST_F(DemoTargets, ThePackTargetShowsABoxWithALidToPullAndEffectsForTheDraw) {
  const Marker record = reader.Deserialize<CloudMarkerContainer>(Metadata("giftbox-3dpack.xml")).Markers.at(0);
  ASSERT_EQ(record.Id, "3DPACK");
  const FirstAsset pack = Load(record.UrlAssetBundle, record.AssetBundleFileName, record.AssetBundleVersion, registry);
  ASSERT_TRUE(pack.root);
  // Asserted before the at() calls below, which would throw on a missing tag.
  for (const char* tag : {"3DModel1", "3DModel2", "3DModel", "FXManager"}) ASSERT_TRUE(pack.tags.contains(tag)) << tag;
  EXPECT_TRUE(Carries(*pack.tags.at("3DModel1").object, "Collider")) << "the lid takes the drag";
  EXPECT_TRUE(Carries(*pack.tags.at("3DModel").object, "Collider")) << "the loose lid takes physics and flicks";
  EXPECT_FALSE(Carries(*pack.tags.at("3DModel").object, "PhysicsBody")) << "the presenter adds the body itself";
  EXPECT_TRUE(pack.tags.at("3DModel").object->mesh && pack.tags.at("3DModel1").object->mesh);

  const ObjectTemplate& effects = *pack.tags.at("FXManager").object;
  EXPECT_GE(CountBelow(effects, "ParticleSystem"), 1u);
  EXPECT_EQ(CountBelow(effects, "AudioSource"), 2u) << "a winning and a losing sound";

  // From here a live instance is examined, since the links from the effects component to its
  // sounds are read from a component and not from the template.
  testing::TestHost host;
  host.LoadScene([](Scene&) {});
  const SceneObject& instance = Instantiate(*pack.root, *host.world().scene(), registry);
  const auto* draw = host.world().scene()->FindTagged("FXManager")->ComponentOf<Box3D::FXManager>();
  ASSERT_NE(draw, nullptr);
  EXPECT_TRUE(draw->audioWinning && draw->audioLose && draw->audioWinning != draw->audioLose);
  // The presenter plays the first sound it finds in the model when the pack
  // shows: the pack's own tune, never the result of a draw not yet made.
  ASSERT_NE(instance.ComponentInChildren<AudioSource>(), nullptr);
  // ComponentOf looks on the root object itself, so equality means the first sound found in the
  // tree is the root's own.
  EXPECT_EQ(instance.ComponentInChildren<AudioSource>(), instance.ComponentOf<AudioSource>());
}

// The models page sends the keyword of every placement model, and each one
// holds the drawn object tagged "3DModel" that the placement scene copies.
TEST_F(DemoTargets, TheModelsPageOffersEveryPlacementModel) {
  const std::string page = Bytes(kContent / "pages/models.html");
  std::set<std::string> offered;
  const std::string key = "Keyword3D=";
  for (auto at = page.find(key); at != std::string::npos; at = page.find(key, at + 1)) {
    const auto begin = at + key.size();
    // The keyword runs up to the next & or closing quote. With the key found at 100, begin is 110,
    // and a quote at 122 gives the 12 letters of cardunavalle.
    offered.insert(page.substr(begin, page.find_first_of("&\"", begin) - begin));
  }
  std::set<std::string> published;
  for (const fs::path& source : FoldersIn(kPlacementSources)) published.insert(source.filename().string());
  // Fails both for a link without a model and for a model without a link; a keyword linked twice
  // counts once.
  EXPECT_EQ(offered, published);
  EXPECT_TRUE(published.contains("cardunavalle")) << "the model the scene turns the other way";
  for (const std::string& keyword : published) {
    const Bundle bundle = Bundle::Open(kPlacementBundles / keyword, registry);
    // Filled by hand because Load starts from a target's metadata, which placement models are not
    // reached through.
    FirstAsset model{bundle.LoadAsset(bundle.assetNames().front()), {}, {}};
    CollectTagged(*model.root, "", model.tags, model.audioPaths);
    ASSERT_TRUE(model.tags.contains("3DModel")) << keyword;
    // The tagged object may be a bare parent whose children carry the meshes, so having children
    // is accepted in place of a mesh.
    EXPECT_TRUE(model.tags.at("3DModel").object->mesh || !model.tags.at("3DModel").object->children.empty())
        << keyword << " draws something";
  }
}

}  // namespace
}  // namespace orvella
