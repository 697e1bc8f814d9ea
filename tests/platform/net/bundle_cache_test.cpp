/*
 * Checks that downloaded bundles are kept on disk by address and version, and that failures never
 * pass for cached bundles. One test stores bundles directly; the others fetch them over HTTPS from
 * a content server running beside the app's world. A fetch lets the HTTP client settle and then
 * steps a frame, in which a frame hook delivers the answer to the request. The tests compare file
 * contents, the names in the cache folder and two journal channels, one for HTTP requests and one
 * for bundle outcomes. A restart replaces the world but keeps its storage, so what is found
 * afterwards came from disk.
 */
#include "platform/net/bundle_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/bundle/bundle_error.h"
#include "platform/bundle/component_registry.h"
#include "platform/engine/component.h"
#include "platform/engine/private_storage.h"
#include "platform/engine/temp_folder.h"
#include "platform/engine/world.h"
#include "platform/net/bundle_request.h"
#include "platform/net/http_client.h"
#include "server/lib/certificate.h"
#include "server/lib/content_server.h"
#include "tests/support/http_settle.h"
#include "tests/support/test_host.h"
#include "tests/support/zip_writer.h"

namespace orvella::testing {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::string bytes;
  // EXPECT rather than ASSERT, because gtest's fatal checks cannot be used in a function that
  // returns a value.
  EXPECT_TRUE(PrivateStorage::ReadFile(file, bytes)) << file;
  return bytes;
}

// The names in the cache folder: what a later run of the app would find.
std::set<std::string> FolderNames(const BundleCache& cache) {
  std::set<std::string> names;
  std::error_code error;
  // With the error code a missing folder gives an empty range instead of an exception, so a
  // cleared cache reads as no names.
  for (const auto& entry : fs::directory_iterator(cache.folder(), error)) names.insert(entry.path().filename());
  return names;
}

// Uses the cache without any network. Versions are compared for equality only: storing -1 over 2
// replaces it although it is lower, and the other address keeps its version 7 throughout.
TEST(BundleCache, HoldsOneVersionPerAddressAsFetchedUntilCleared) {
  TestHost host;
  BundleCache& cache = BundleCache::Of(host.world());
  EXPECT_EQ(&cache, &BundleCache::Of(host.world())) << "one cache per app";
  EXPECT_TRUE(cache.IsReady());

  cache.Store("https://host/statue", 2, "v2");
  cache.Store("https://host/other", 7, "other");
  EXPECT_TRUE(cache.IsCached("https://host/statue", 2));
  EXPECT_TRUE(cache.IsCached(" http://host/statue\n", 2)) << "trimmed and made https, as it is fetched";
  EXPECT_FALSE(cache.IsCached("https://host/statue", 3));
  EXPECT_FALSE(cache.IsCached("https://host/other", 2));
  EXPECT_EQ(Read(*cache.File("https://host/statue", 2)), "v2");
  EXPECT_EQ(cache.File("https://host/statue", 3), std::nullopt);

  cache.Store("https://host/statue", -1, "older");
  EXPECT_FALSE(cache.IsCached("https://host/statue", 2)) << "another version replaces it";
  EXPECT_EQ(Read(*cache.File("https://host/statue", -1)), "older");
  EXPECT_EQ(FolderNames(cache).size(), 2u) << "one file per address, no temporaries";

  cache.Clear();
  EXPECT_FALSE(cache.IsCached("https://host/statue", -1));
  EXPECT_FALSE(cache.IsCached("https://host/other", 7));
  EXPECT_FALSE(fs::exists(cache.folder()));
  // Storing and looking up leave nothing in this channel; the clear is its only line.
  EXPECT_EQ(host.world().journal().Texts("bundles"), std::vector<std::string>{"clear"});
}

// The app's world beside the real content server on 127.0.0.1, with a
// restart that keeps the private storage.
class BundleCacheDownload : public ::testing::Test {
 protected:
  BundleCacheDownload()
      : certificate_(server::MakeSelfSignedCertificate(certificates_.path())), server_(Options()) {
    server_.Start();
    Connect();
  }
  // The client was given the world's journal and device, so it has to go while the world still
  // stands.
  ~BundleCacheDownload() override { http_.reset(); }

  void Connect() {
    http_ = std::make_unique<HttpClient>(HttpSettings{.caFile = certificate_.caFile.string()}, world().journal(),
                                         world().device());
    world().SetService<HttpClient>(http_.get());
    // The hook looks up `http_` each time it runs, and it belongs to the current world, as does
    // the service above. Both must be set again after each restart.
    world().AddFrameHook(FramePhase::Events, [this] { http_->DeliverCompleted(); });
  }
  void Restart() {
    // The order matters: the old client goes before the world it refers to, and the new one can
    // only be made from the new world.
    http_.reset();
    host_.Restart();
    Connect();
  }

  World& world() { return host_.world(); }
  BundleCache& cache() { return BundleCache::Of(world()); }
  std::string Url(const std::string& path) const { return server_.baseUrl() + path; }
  void Serve(const std::string& path, const std::string& bytes) {
    // The leading slash is cut off because joining a folder with a rooted path would discard the
    // folder. The temporary stream closes at the end of the statement, so the file is complete
    // before anything requests it.
    std::ofstream(content_.path() / path.substr(1), std::ios::binary) << bytes;
  }

  // Requests the bundle and steps frames until its request is done.
  std::shared_ptr<BundleRequest> Fetch(const std::string& address, std::int32_t version) {
    std::shared_ptr<BundleRequest> request = cache().Request(address, version);
    // A cached version is done at once and skips the loop. Otherwise each round waits for the
    // network first and then steps the frame that hands the answer over; the limit keeps a request
    // that never ends from hanging the test.
    for (int frame = 0; frame < 3 && !request->isDone(); ++frame) {
      EXPECT_TRUE(Settled(*http_));
      host_.Step();
    }
    EXPECT_TRUE(request->isDone()) << address;
    return request;
  }
  std::vector<std::string> Requests() { return world().journal().Texts("http"); }
  std::vector<std::string> Outcomes() { return world().journal().Texts("bundle"); }

  // The order of these members is needed: the certificate is written into its folder, and the
  // server's options read both the content folder and the certificate files, so the server must be
  // built after them.
  TempFolder content_;
  TempFolder certificates_;
  server::CertificateFiles certificate_;
  server::ContentServer server_;
  TestHost host_;
  std::unique_ptr<HttpClient> http_;

 private:
  server::ContentServerOptions Options() {
    server::ContentServerOptions options;
    options.contentDir = content_.path();
    options.certFile = certificate_.certFile;
    options.keyFile = certificate_.keyFile;
    return options;
  }
};

TEST_F(BundleCacheDownload, TheSameVersionComesFromTheCacheWithoutARequestEvenAfterARestart) {
  Serve("/statue.bundle", "statue v2");
  std::string typed = " " + Url("/statue.bundle") + "\t";
  typed.replace(typed.find("https:"), 6, "http:");

  std::shared_ptr<BundleRequest> first = Fetch(typed, 2);
  EXPECT_EQ(first->error(), "");
  EXPECT_EQ(first->address(), Url("/statue.bundle"));
  EXPECT_EQ(Read(first->file()), "statue v2");
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Outcomes(), std::vector<std::string>{Url("/statue.bundle") + " 2 downloaded"});

  // New content under the same version must not be noticed: the version number alone decides
  // whether a download is needed.
  Serve("/statue.bundle", "changed on the server");
  std::shared_ptr<BundleRequest> again = cache().Request(Url("/statue.bundle"), 2);
  EXPECT_TRUE(again->isDone()) << "at once, with no frame";
  EXPECT_EQ(Read(again->file()), "statue v2");
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Outcomes().back(), Url("/statue.bundle") + " 2 cached");

  Restart();
  std::shared_ptr<BundleRequest> afterRestart = cache().Request(Url("/statue.bundle"), 2);
  EXPECT_TRUE(afterRestart->isDone());
  EXPECT_EQ(Read(afterRestart->file()), "statue v2");
  // The journal is new after the restart, so an empty list means that this run sent nothing.
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Outcomes(), std::vector<std::string>{Url("/statue.bundle") + " 2 cached"});
}

// Starts at 5 and goes to 6, then to 4, so the cached version is once lower and once higher than
// the one asked for. Each time exactly one request goes out and one file remains.
TEST_F(BundleCacheDownload, AHigherOrLowerVersionDownloadsAgainAndReplacesTheCachedOne) {
  const std::string url = Url("/statue.bundle");
  Serve("/statue.bundle", "v5");
  Fetch(url, 5);
  for (const std::int32_t version : {6, 4}) {
    Serve("/statue.bundle", "v" + std::to_string(version));
    const std::size_t sent = Requests().size();
    std::shared_ptr<BundleRequest> request = Fetch(url, version);
    EXPECT_EQ(Requests().size(), sent + 1) << version;
    EXPECT_EQ(Read(request->file()), "v" + std::to_string(version));
    EXPECT_EQ(Outcomes().back(), url + " " + std::to_string(version) + " downloaded");
    EXPECT_FALSE(cache().IsCached(url, version == 6 ? 5 : 6)) << "replaced by " << version;
    EXPECT_EQ(FolderNames(cache()).size(), 1u);
  }
}

// Every round holds version 1, breaks one part of the way to version 2 and expects version 1 to be
// untouched and the folder to have the same names as before. The faults cover the server's answer,
// the device, the connection and the final write to disk.
TEST_F(BundleCacheDownload, AFailedDownloadLeavesNothingThatLooksCachedAndKeepsTheVersionHeld) {
  enum class Fault { Missing, Offline, ServerDown, Unwritable };
  struct Case {
    const char* label;
    Fault fault;
    const char* reason;  // part of "failed: REASON"
  };
  const Case cases[] = {
      {"HTTP 404", Fault::Missing, "failed: HTTP/1.1 404 Not Found"},
      {"device offline", Fault::Offline, "failed: offline"},
      {"server refuses connections", Fault::ServerDown, "failed: "},
      {"file cannot be written", Fault::Unwritable, "failed: cannot write "},
  };
  const std::string url = Url("/statue.bundle");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    cache().Clear();
    cache().Store(url, 1, "held");
    // Written again each round, since the first fault deletes it.
    Serve("/statue.bundle", "v2");
    const std::set<std::string> before = FolderNames(cache());
    fs::path blocked;
    switch (c.fault) {
      case Fault::Missing: fs::remove(content_.path() / "statue.bundle"); break;
      case Fault::Offline: host_.device().SetReachability(Reachability::None); break;
      case Fault::ServerDown: server_.Stop(); break;
      case Fault::Unwritable: {
        // A folder where the new version's file goes: the rename cannot land.
        std::string name = cache().File(url, 1)->string();
        // The new version's file name is derived from the held one by changing its ending;
        // searching from the back avoids a "_v1" that might occur earlier in the path.
        name.replace(name.rfind("_v1"), 3, "_v2");
        blocked = name;
        fs::create_directories(blocked / "inside");
        break;
      }
    }

    std::shared_ptr<BundleRequest> request = Fetch(url, 2);
    EXPECT_NE(request->error(), "");
    EXPECT_EQ(request->file(), fs::path());
    ASSERT_FALSE(Outcomes().empty());
    // rfind with position 0 matches only at the start, so this is a prefix test. It leaves room
    // for the rest of the message, which for a refused connection is not spelled out in the table.
    EXPECT_EQ(Outcomes().back().rfind(url + " 2 " + c.reason, 0), 0u) << Outcomes().back();
    EXPECT_FALSE(cache().IsCached(url, 2));
    EXPECT_EQ(Read(*cache().File(url, 1)), "held");
    std::set<std::string> after = FolderNames(cache());
    // The blocking folder was made after `before` was taken, so it is left out of the comparison.
    if (!blocked.empty()) after.erase(blocked.filename());
    EXPECT_EQ(after, before) << "no temporary left behind";

    // Every fault is undone whichever one was set. `url` was built before the loop, so the last
    // fetch also needs the restarted server to answer at its former address.
    host_.device().SetReachability(Reachability::LocalNetwork);
    server_.Start();
    if (!blocked.empty()) fs::remove_all(blocked);
  }
  EXPECT_EQ(Read(Fetch(url, 2)->file()), "v2") << "the next request retries";
}

TEST_F(BundleCacheDownload, ADroppedRequestStoresNothing) {
  Serve("/statue.bundle", "v2");
  // The only handle is let go at once, while the download may still be running. Settling and
  // stepping afterwards give a late answer every chance to be stored or journaled.
  cache().Request(Url("/statue.bundle"), 2).reset();
  ASSERT_TRUE(Settled(*http_));
  host_.Step(2);
  EXPECT_FALSE(cache().IsCached(Url("/statue.bundle"), 2));
  EXPECT_TRUE(Outcomes().empty());
}

TEST_F(BundleCacheDownload, ClearingDropsEveryBundleSoTheNextRequestDownloads) {
  Serve("/day.bundle", "day");
  Serve("/night.bundle", "night");
  Fetch(Url("/day.bundle"), 1);
  Fetch(Url("/night.bundle"), 1);
  cache().Clear();
  EXPECT_FALSE(cache().IsCached(Url("/day.bundle"), 1));
  EXPECT_FALSE(cache().IsCached(Url("/night.bundle"), 1));

  // The restart shows that the clear reached the disk, and its new journal leaves only the second
  // download among the outcomes.
  Restart();
  EXPECT_EQ(Read(Fetch(Url("/day.bundle"), 1)->file()), "day");
  EXPECT_EQ(Outcomes(), std::vector<std::string>{Url("/day.bundle") + " 1 downloaded"});
}

// The default of 0 differs from the 2 in the bundle, so a clone with lift 2 proves that the field
// was read.
struct Buoyancy : Component {
  float lift = 0;
};

// A one-asset bundle whose object carries `className`.
std::vector<ZipEntryToWrite> BuoyBundle(const std::string& className) {
  // The raw string is closed and reopened around the class name, which lets a test write a bundle
  // naming a class that its registry does not know.
  return {{"manifest.json", R"({"format": 1, "assets": ["Buoy"]})"},
          {"Buoy.json", R"({"name": "Buoy", "components": [{"class": ")" + className + R"(", "fields": {"lift": 2}}]})"}};
}

TEST_F(BundleCacheDownload, ADownloadedBundleOpensAndItsFirstAssetBecomesAClone) {
  ComponentRegistry registry;
  registry.Register<Buoyancy>("Buoyancy").Field("lift", &Buoyancy::lift);
  WriteZipArchive(content_.path() / "buoy.bundle", BuoyBundle("Buoyancy"));
  world().RegisterScene("Main", [](Scene&) {});
  world().LoadSceneNow("Main");

  // The request is a temporary that lives until the end of this statement, long enough for Open to
  // use it.
  Bundle bundle = cache().Open(*Fetch(Url("/buoy.bundle"), 1), registry);
  ASSERT_EQ(bundle.assetNames(), std::vector<std::string>{"Buoy"});
  const std::shared_ptr<const ObjectTemplate> buoy = bundle.LoadAsset(bundle.assetNames().front());
  SceneObject& clone = Instantiate(*buoy, *world().scene(), registry);
  // Unloaded before the checks, to show that the clone and its field values do not depend on the
  // open bundle.
  bundle.Unload();
  EXPECT_EQ(world().scene()->Find("Buoy(Clone)"), &clone) << "kept after the unload";
  ASSERT_NE(clone.ComponentOf<Buoyancy>(), nullptr);
  EXPECT_EQ(clone.ComponentOf<Buoyancy>()->lift, 2);
}

// The first bundle names the class "Rocket", which is not registered. Its download succeeds and it
// is refused only on opening, so by then it is already in the cache and has to be removed from
// there.
TEST_F(BundleCacheDownload, ARefusedBundleIsLoggedAndDroppedSoTheNextRequestDownloadsIt) {
  ComponentRegistry registry;
  registry.Register<Buoyancy>("Buoyancy").Field("lift", &Buoyancy::lift);
  const std::string url = Url("/buoy.bundle");
  WriteZipArchive(content_.path() / "buoy.bundle", BuoyBundle("Rocket"));

  std::shared_ptr<BundleRequest> hostile = Fetch(url, 1);
  EXPECT_THROW(cache().Open(*hostile, registry), BundleError);
  EXPECT_TRUE(world().log().Contains("Bundle " + url + " 1 refused: "));
  EXPECT_FALSE(cache().IsCached(url, 1));

  // Same address and version as before: had the refused file stayed, this fetch would return it
  // from the cache and fail again. The two requests counted below confirm the second download.
  WriteZipArchive(content_.path() / "buoy.bundle", BuoyBundle("Buoyancy"));
  EXPECT_EQ(cache().Open(*Fetch(url, 1), registry).assetNames(), std::vector<std::string>{"Buoy"});
  EXPECT_EQ(Requests().size(), 2u);

  std::shared_ptr<BundleRequest> failed = Fetch(Url("/missing.bundle"), 1);
  EXPECT_THROW(cache().Open(*failed, registry), BundleError) << "a failed request has no bundle to open";
}

}  // namespace
}  // namespace orvella::testing
