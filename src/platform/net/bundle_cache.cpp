/*
 * Keeps downloaded bundles as files in one folder, named by address digest and version, and hands
 * out requests for them. Request answers from the folder when the file is there; otherwise it
 * starts a web download and remembers the request weakly. FinishDownloads, hooked into the frame's
 * Events phase, stores the bytes of completed downloads and marks their requests done, and Open
 * turns a done request into a Bundle. Of must come first, since it sets the world and folder the
 * other methods use.
 */
#include "platform/net/bundle_cache.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "platform/bundle/bundle_error.h"
#include "platform/engine/journal.h"
#include "platform/engine/world.h"
#include "platform/net/bundle_request.h"
#include "platform/net/http_client.h"
#include "platform/net/normalised_address.h"
#include "platform/net/web_request.h"

namespace orvella {
namespace {

// Beside the media folders, under a name no media folder is likely to take.
constexpr const char* kFolderName = ".bundle-cache";
constexpr const char* kSuffix = ".bundle";

// FNV-1a: a file name for any address, stable across runs and builds.
std::string AddressDigest(const std::string& url) {
  std::uint64_t hash = 14695981039346656037ull;
  // Unsigned bytes keep characters above 0x7F from sign-extending into the xor, and the
  // multiplication wraps modulo 2^64.
  for (const unsigned char c : url) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

void RecordOutcome(World& world, const BundleRequest& request, const std::string& outcome) {
  world.journal().Record(channel::kBundle,
                         request.address() + " " + std::to_string(request.version()) + " " + outcome);
}

}  // namespace

BundleCache& BundleCache::Of(World& world) {
  BundleCache& cache = world.ClassState<BundleCache>();
  // A null world_ marks a cache not yet bound, so the frame hook is added once per world.
  if (!cache.world_) cache.Bind(world);
  return cache;
}

void BundleCache::Bind(World& world) {
  world_ = &world;
  folder_ = world.storage().root() / kFolderName;
  world.AddFrameHook(FramePhase::Events, [this] { FinishDownloads(); });
}

// Expects an address already normalised, because the digest covers the exact text. Version 3 gives
// sixteen hex digits followed by "_v3.bundle".
std::filesystem::path BundleCache::PathOf(const std::string& url, std::int32_t version) const {
  return folder_ / (AddressDigest(url) + "_v" + std::to_string(version) + kSuffix);
}

bool BundleCache::IsCached(std::string_view address, std::int32_t version) const {
  // With an error code, a folder that does not exist yet reads as not cached instead of throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(PathOf(NormalisedContentAddress(address), version), error);
}

std::optional<std::filesystem::path> BundleCache::File(std::string_view address, std::int32_t version) const {
  if (!IsCached(address, version)) return std::nullopt;
  return PathOf(NormalisedContentAddress(address), version);
}

void BundleCache::Store(std::string_view address, std::int32_t version, std::string_view bytes) {
  const std::string url = NormalisedContentAddress(address);
  const std::filesystem::path file = PathOf(url, version);
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) throw std::runtime_error("cannot write " + file.string() + ": " + error.message());
  PrivateStorage::WriteFileAtomically(file, bytes);
  // Only now that the new version is whole does the old one go, with any
  // temporary a crash left behind.
  const std::string prefix = AddressDigest(url) + "_v";
  // Storing version 4 removes the address's "_v3.bundle" here, while files under other digests
  // stay. A removal that fails is ignored, as the new file is already in place.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && entry.path() != file) std::filesystem::remove(entry.path(), error);
  }
}

std::shared_ptr<BundleRequest> BundleCache::Request(std::string_view address, std::int32_t version) {
  auto request = std::make_shared<BundleRequest>(NormalisedContentAddress(address), version);
  if (std::optional<std::filesystem::path> file = File(request->address(), version)) {
    request->done_ = true;
    request->file_ = std::move(*file);
    RecordOutcome(*world_, *request, "cached");
    return request;
  }
  request->web_ = WebRequest::Download(world_->Require<HttpClient>(), request->address());
  // The list holds weak pointers so that it does not keep an abandoned request alive; those
  // already gone are cleared out here.
  std::erase_if(downloads_, [](const std::weak_ptr<BundleRequest>& d) { return d.expired(); });
  downloads_.push_back(request);
  return request;
}

void BundleCache::FinishDownloads() {
  std::vector<std::shared_ptr<BundleRequest>> finished;
  // A request still downloading stays listed, an expired one is dropped, and a completed one
  // leaves the list but is kept alive in finished for the loop below.
  std::erase_if(downloads_, [&finished](const std::weak_ptr<BundleRequest>& d) {
    const std::shared_ptr<BundleRequest> request = d.lock();
    if (request && !request->web_->isDone()) return false;
    if (request) finished.push_back(request);
    return true;
  });
  for (const std::shared_ptr<BundleRequest>& request : finished) {
    const std::shared_ptr<WebRequest> web = std::move(request->web_);
    request->done_ = true;
    request->error_ = web->error();
    // A failed write counts as a failed request: the exception text becomes its error and file_
    // stays empty.
    if (request->error_.empty()) {
      try {
        Store(request->address(), request->version(), web->bytes());
        request->file_ = PathOf(request->address(), request->version());
      } catch (const std::exception& e) {
        request->error_ = e.what();
      }
    }
    RecordOutcome(*world_, *request, request->error_.empty() ? "downloaded" : "failed: " + request->error_);
  }
}

Bundle BundleCache::Open(const BundleRequest& request, const ComponentRegistry& registry) {
  if (!request.isDone() || !request.error().empty())
    throw BundleError("no bundle for " + request.address() + ": " +
                      (request.isDone() ? request.error() : std::string("still downloading")));
  try {
    return Bundle::Open(request.file(), registry);
  } catch (const BundleError& refused) {
    world_->log().Write("Bundle " + request.address() + " " + std::to_string(request.version()) +
                        " refused: " + refused.what());
    // A failed removal is ignored so that the caller still gets the original refusal, rethrown
    // below.
    std::error_code ignored;
    std::filesystem::remove(request.file(), ignored);
    throw;
  }
}

// Store creates the folder again when needed, so the cache stays usable after this.
void BundleCache::Clear() {
  std::error_code error;
  std::filesystem::remove_all(folder_, error);
  world_->journal().Record(channel::kBundles, "clear");
}

}  // namespace orvella
