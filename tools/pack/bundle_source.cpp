/*
 * Gathers a source folder's files in memory, writes them as an archive beside the wanted bundle,
 * and opens that archive to check it. Only after that does a rename put it in place. The manifest
 * is read first because its asset list decides which templates are collected.
 */
#include "tools/pack/bundle_source.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/bundle/bundle.h"
#include "platform/bundle/bundle_error.h"
#include "tools/pack/bundle_archive.h"

namespace orvella {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw BundleError("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The manifest's asset names, enough to pick the templates; the full
// checks come when the built bundle is opened.
std::set<std::string> TemplateFiles(const std::string& manifest) {
  // Parsing without exceptions turns malformed text into a value that is no object, so the set
  // comes back empty.
  const nlohmann::json value = nlohmann::json::parse(manifest, nullptr, false);
  std::set<std::string> files;
  if (value.is_object() && value.contains("assets") && value["assets"].is_array())
    for (const nlohmann::json& asset : value["assets"])
      if (asset.is_string()) files.insert(asset.get<std::string>() + ".json");
  return files;
}

}  // namespace

void BuildBundle(const fs::path& source, const fs::path& bundle, const ComponentRegistry& registry) {
  if (!fs::is_directory(source)) throw BundleError("no source folder " + source.string());
  std::vector<BundleArchiveEntry> entries{{"manifest.json", Contents(source / "manifest.json")}};
  // The set sorts the names and drops duplicates, so the order in which the folder is listed has
  // no effect.
  std::set<std::string> names = TemplateFiles(entries.front().bytes);
  for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".glb" || ext == ".wav")) names.insert(entry.path().filename().string());
  }
  for (const std::string& name : names) entries.push_back({name, Contents(source / name)});

  fs::path part = bundle;
  // The ending is added to the whole name, which keeps the file in the bundle's folder, so the
  // rename replaces no more than a name.
  part += ".part";
  try {
    WriteBundleArchive(part, entries);
    Bundle::Open(part, registry);
    fs::rename(part, bundle);
  } catch (const std::runtime_error& e) {
    std::error_code ignored;
    fs::remove(part, ignored);
    throw BundleError(e.what());
  }
}

}  // namespace orvella
