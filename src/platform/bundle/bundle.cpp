/*
 * Turns the bytes of a zip archive into a Bundle, and a bundle's templates into scene objects.
 * Reading runs in stages that feed one another: the entries are unpacked under the limits, the
 * manifest gives the asset names, the other entries are sorted into models and sounds, and the
 * templates are then parsed with lookups into both. A failed check throws out of the stage it is
 * in, so no half-filled Bundle reaches the caller. Instantiation makes the whole object tree first
 * and links the fields that name objects in a second pass.
 */
#include "platform/bundle/bundle.h"

#include <zip.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/bundle/bundle_error.h"
#include "platform/bundle/component_registry.h"
#include "platform/bundle/template_reader.h"
#include "platform/bundle/zip_entry_name.h"
#include "platform/engine/collider.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"

namespace orvella {
namespace {

constexpr int kFormatVersion = 1;
constexpr std::string_view kManifest = "manifest.json";

[[noreturn]] void Fail(const std::string& why) { throw BundleError(why); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Discarding closes the archive without writing anything back, which suits one opened read-only.
struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

// Every entry's bytes by name, and their declared sizes together.
struct Entries {
  std::map<std::string, std::string, std::less<>> files;
  // ReadEntries keeps this at or below maxUnpackedBytes; Read relies on that when it subtracts it
  // from the limit.
  std::uint64_t unpackedBytes = 0;
};

// The entries read within the limits; each entry is held to the size it
// declares.
Entries ReadEntries(std::string_view bytes, const BundleLimits& limits) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the buffer with the caller and libzip reads straight from it, so bytes must stay
  // alive as long as the archive is open.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) Fail("cannot read the bundle");
  zip_t* raw = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!raw) {
    // The archive takes over the source only when the open succeeds; after a failure it still has
    // to be freed here.
    zip_source_free(source);
    // The text belongs to the error object, so it is copied before zip_error_fini releases it.
    const std::string message = std::string("not a zip archive: ") + zip_error_strerror(&error);
    zip_error_fini(&error);
    Fail(message);
  }
  const std::unique_ptr<zip_t, ArchiveCloser> archive(raw);
  const zip_int64_t count = zip_get_num_entries(raw, 0);
  if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries)
    Fail("the bundle holds more than " + std::to_string(limits.maxEntries) + " entries");
  Entries entries;
  std::uint64_t& total = entries.unpackedBytes;
  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(raw, index, 0, &stat) != 0 || !stat.name || (stat.valid & ZIP_STAT_SIZE) == 0)
      Fail(std::string("cannot read an entry: ") + zip_strerror(raw));
    const std::string name = stat.name;
    std::string refusal;
    const ZipEntryPath path = CheckZipEntryName(name, refusal);
    if (!refusal.empty()) Fail(refusal);
    if (path.file.empty()) continue;  // a folder
    // Compared with what is left rather than by adding first, so a huge declared size cannot wrap
    // around. With a limit of 100 and a total of 90, 10 more bytes pass and 11 are refused. The
    // check also comes before the buffer is allocated.
    if (stat.size > limits.maxUnpackedBytes - total)
      Fail("the bundle unpacks to more than " + std::to_string(limits.maxUnpackedBytes) + " bytes");
    total += stat.size;
    const std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(raw, index, 0));
    if (!entry) Fail("cannot read entry " + Quoted(name) + ": " + zip_strerror(raw));
    // One byte more than declared, so that an entry holding too much shows itself. For a declared
    // 5 bytes the buffer takes 6: a read of 6 means too long, 4 too short, and only 5 passes. The
    // spare byte is cut off afterwards.
    std::string data(static_cast<std::size_t>(stat.size) + 1, '\0');
    const zip_int64_t read = zip_fread(entry.get(), data.data(), data.size());
    if (read < 0 || static_cast<std::uint64_t>(read) != stat.size)
      Fail("entry " + Quoted(name) + " does not hold the " + std::to_string(stat.size) + " bytes it declares");
    data.resize(static_cast<std::size_t>(stat.size));
    if (!entries.files.emplace(name, std::move(data)).second) Fail("entry " + Quoted(name) + " appears twice");
  }
  return entries;
}

std::vector<std::string> ManifestAssets(const std::map<std::string, std::string, std::less<>>& entries) {
  const auto manifest = entries.find(kManifest);
  if (manifest == entries.end()) Fail("no manifest.json");
  // With exceptions turned off, a syntax error gives a discarded value. That is not an object, so
  // the next check turns it into a BundleError as well.
  const nlohmann::json value = nlohmann::json::parse(manifest->second, nullptr, false);
  if (!value.is_object()) Fail("manifest.json is not a JSON object");
  if (!value.contains("format") || !value["format"].is_number_integer()) Fail("manifest.json gives no format version");
  if (value["format"] != kFormatVersion)
    Fail("manifest.json has format " + value["format"].dump() + "; this app reads " + std::to_string(kFormatVersion));
  if (!value.contains("assets") || !value["assets"].is_array() || value["assets"].empty())
    Fail("manifest.json lists no assets");
  std::vector<std::string> assets;
  std::set<std::string> seen;
  for (const nlohmann::json& asset : value["assets"]) {
    if (!asset.is_string() || asset.get<std::string>().empty()) Fail("manifest.json lists an asset without a name");
    const std::string name = asset.get<std::string>();
    // Each name becomes the entry name of its template, so templates lie at the top level of the
    // archive.
    if (name.find('/') != std::string::npos) Fail("asset name " + Quoted(name) + " holds a \"/\"");
    if (!seen.insert(name).second) Fail("manifest.json lists asset " + Quoted(name) + " twice");
    assets.push_back(name);
  }
  return assets;
}

}  // namespace

// Reads the whole file into memory and hands it to Read; the buffer is needed only until Read
// returns.
Bundle Bundle::Open(const std::filesystem::path& file, const ComponentRegistry& registry, const BundleLimits& limits) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail("cannot open " + Quoted(file.string()));
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) Fail("cannot read " + Quoted(file.string()));
  return Read(bytes, registry, limits);
}

// The order matters: sounds are read and model names collected before a template is parsed,
// because the template lookups search those maps.
Bundle Bundle::Read(std::string_view bytes, const ComponentRegistry& registry, const BundleLimits& limits) {
  const Entries read = ReadEntries(bytes, limits);
  const auto& entries = read.files;
  Bundle bundle;
  bundle.assetNames_ = ManifestAssets(entries);

  std::set<std::string> templates;
  for (const std::string& asset : bundle.assetNames_) templates.insert(asset + ".json");
  // A model is read when a template first names it, so that its faults name
  // that asset and object; those no template names are read at the end.
  std::map<std::string, std::shared_ptr<const ModelMesh>> meshes;
  for (const auto& [name, data] : entries) {
    if (name == kManifest || templates.contains(name)) continue;
    // A null mesh marks a model that is present but not read yet.
    if (name.ends_with(".glb")) meshes.emplace(name, nullptr);
    else if (name.ends_with(".wav")) bundle.sounds_.emplace(name, std::make_shared<const WavSound>(ReadWav(data, name)));
    else Fail("entry " + Quoted(name) + " is neither a listed template, a .glb model nor a .wav sound");
  }
  // Textures get what the entries left over: with a limit of 256 MiB and 56 MiB of entries, 200
  // MiB remain.
  TextureBudget textures{limits.maxTextureSide, limits.maxUnpackedBytes - read.unpackedBytes};
  const auto model = [&](const std::string& entry) {
    const auto found = meshes.find(entry);
    if (found == meshes.end()) Fail("no model entry " + Quoted(entry));
    // The first request reads the model and stores it; later ones, from whichever template, share
    // the same mesh.
    if (!found->second)
      found->second = std::make_shared<const ModelMesh>(ReadGlbMesh(entries.find(entry)->second, entry, textures));
    return found->second;
  };

  // Declared outside the loop over the assets, so one count runs on through the templates instead
  // of starting again for each.
  std::size_t objects = 0;
  const TemplateSources sources{registry,
                                model,
                                [&bundle](const std::string& entry) {
                                  const auto found = bundle.sounds_.find(entry);
                                  if (found == bundle.sounds_.end()) Fail("no sound entry " + Quoted(entry));
                                  return BundleSound{entry, found->second->seconds(), found->second};
                                },
                                objects, limits.maxObjects};
  for (const std::string& asset : bundle.assetNames_) {
    const auto text = entries.find(asset + ".json");
    if (text == entries.end()) Fail("asset " + Quoted(asset) + " has no template " + Quoted(asset + ".json"));
    bundle.templates_.emplace(asset, std::make_shared<const ObjectTemplate>(ReadObjectTemplate(text->second, asset, sources)));
  }
  // Filling in a mesh changes a value but adds no key, so the loop over the map stays valid.
  for (const auto& [entry, mesh] : meshes)
    if (!mesh) model(entry);
  bundle.loaded_ = true;
  return bundle;
}

std::shared_ptr<const ObjectTemplate> Bundle::LoadAsset(std::string_view name) const {
  if (!loaded_) Fail("the bundle is unloaded");
  const auto found = templates_.find(name);
  if (found == templates_.end()) Fail("the bundle holds no asset " + Quoted(name));
  return found->second;
}

// The pointer is borrowed from the bundle, so don't keep it past Unload. After Unload the map is
// empty and the result is null.
const WavSound* Bundle::Sound(std::string_view entry) const {
  const auto found = sounds_.find(entry);
  return found == sounds_.end() ? nullptr : found->second.get();
}

// The asset names stay listed, but LoadAsset throws from here on.
void Bundle::Unload() {
  templates_.clear();
  sounds_.clear();
  loaded_ = false;
}

namespace {

// Each instance gets its own copy of the model's geometry: an effect that
// reshapes one (breaking it into pieces) leaves the others whole.
std::shared_ptr<Mesh> MeshOf(const ModelMesh& model) {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = model.vertices;
  mesh->uv = model.uvs;
  mesh->triangles = model.triangles;
  // Normals are worked out from the geometry, so this comes after the vertices and triangles are
  // set.
  mesh->RecalculateNormals();
  return mesh;
}

// An object with a model is drawn by a renderer of it; its colliders that
// name no shape of their own take the model's.
void GiveModel(SceneObject& made, const ModelMesh& model) {
  Renderer& renderer = made.Add<Renderer>();
  renderer.mesh = MeshOf(model);
  renderer.material.color = model.colour;
  renderer.material.texture = model.texture;
  // These colliders share the renderer's mesh object, not a copy, so a change to its geometry
  // reaches both.
  for (Collider* collider : made.ComponentsOf<Collider>())
    if (!collider->mesh) collider->mesh = renderer.mesh;
}

// Components whose fields name objects, linked once the instance is whole.
using Links = std::vector<std::pair<Component*, const ComponentTemplate*>>;

// Builds one object and then its children, depth first. Links gathers pointers to the made
// components and into the template, so the template must stay in place until they are used.
SceneObject& Make(const ObjectTemplate& object, std::string name, Scene& scene, const ComponentRegistry& registry,
                  SceneObject* parent, Links& links) {
  SceneObject& made = scene.CreateObject(std::move(name), parent);
  made.SetTag(object.tag);
  made.transform().SetLocalPosition(object.position);
  made.transform().SetLocalEulerDegrees(object.rotation);
  made.transform().SetLocalScale(object.scale);
  // Set before the components are added, so an inactive object is already inactive when they are
  // enabled.
  made.SetActiveFlag(object.active);
  for (const ComponentTemplate& component : object.components)
    links.emplace_back(&registry.Add(made, component), &component);
  // Has to follow the components: GiveModel looks for colliders already on the object.
  if (object.mesh) GiveModel(made, *object.mesh);
  for (const ObjectTemplate& child : object.children) Make(child, child.name, scene, registry, &made, links);
  return made;
}

}  // namespace

// Linking waits for the full tree because a component may name an object made after its own, such
// as a first child pointing at the second. Paths start at the new root, not at parent, so
// instances of one template don't link to each other. Only the root's name gets the suffix, as in
// "Lamp(Clone)"; children keep the names that paths use.
SceneObject& Instantiate(const ObjectTemplate& object, Scene& scene, const ComponentRegistry& registry, SceneObject* parent) {
  Links links;
  SceneObject& root = Make(object, object.name + "(Clone)", scene, registry, parent, links);
  for (const auto& [made, component] : links) registry.Link(*made, *component, root);
  return root;
}

}  // namespace orvella
