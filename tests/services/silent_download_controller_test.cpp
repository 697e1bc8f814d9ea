/*
 * Runs the silent download controller in a scene of its own against a local content server and
 * judges it by the log, the HTTP journal and the files left in storage. Run registers a scene with
 * the given address, loads it, steps once so the controller starts, and waits for the fetch to
 * end; the server must therefore be prepared before Run. StoredFiles then looks at the whole
 * storage, not just the media folder, so stray files show up too.
 */
#include "services/silent_download_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/scene_object.h"
#include "tests/support/content_server_host.h"

namespace orvella {
namespace {

namespace fs = std::filesystem;

// Every file under `folder`, relative to it.
std::vector<std::string> FilesUnder(const fs::path& folder) {
  // Sorted because directory iteration has no fixed order; a folder that is missing gives the same
  // empty list as an empty one.
  std::vector<std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), folder).string());
  std::sort(files.begin(), files.end());
  return files;
}

class SilentDownloadTest : public ::testing::Test {
 protected:
  // Starts the scene whose controller fetches `address`, and lets the fetch end.
  void Run(const std::string& address) {
    // The address is captured by copy, so the scene builder does not depend on the caller's
    // string.
    env.world().RegisterScene("Silent", [address](Scene& scene) {
      scene.CreateObject("SilentDownload").Add<SilentDownloadController>().URLZipFilename = address;
    });
    env.world().LoadSceneNow("Silent");
    env.host().Step();
    ASSERT_TRUE(env.Settle(2));
  }
  fs::path MediaFolder() const { return env.storage() / "Quiv1" / "DuvessaKiro"; }
  std::vector<std::string> StoredFiles() const {
    std::vector<std::string> files = FilesUnder(env.storage());
    std::erase(files, "preferences.json");
    return files;
  }

  testing::ContentServerHost env;
};

TEST_F(SilentDownloadTest, UnpacksTheTrimmedAddressIntoItsFolderAndKeepsNoArchive) {
  env.ServeZip("/media/silent/pack.zip", {{"intro.mp4", "frames"}, {"cover.png", "pixels"}});
  const std::string url = env.Url("/media/silent/pack.zip");
  Run(" \t" + url + "  ");

  EXPECT_TRUE(env.world().log().Contains("DOWNLOAD SILENTE Contenuti : " + url));
  EXPECT_EQ(FilesUnder(MediaFolder()), (std::vector<std::string>{"cover.png", "intro.mp4"}));
  EXPECT_TRUE(env.world().journal().Contains("http", "GET " + url + " -> 200"));
  // Silent: the archive lines belong to the presenter's download.
  EXPECT_FALSE(env.world().log().Contains("ZIPs"));
}

TEST_F(SilentDownloadTest, AFailedRequestIsLoggedAndChangesNothingOnDisk) {
  env.ServeZip("/media/silent/pack.zip", {{"intro.mp4", "frames"}});
  struct Case {
    const char* what;
    std::string address;
  };
  const std::string plain = "http" + env.Url("/media/silent/pack.zip").substr(5);
  const Case cases[] = {
      {"empty address", ""},
      {"missing file", env.Url("/media/silent/none.zip")},
      // The scheme is kept as given: plain HTTP to a TLS server fails.
      {"plain http kept", plain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run(c.address);
    const std::string& last = env.world().log().Lines().back();
    EXPECT_EQ(last.find("DOWNLOAD SILENTE"), std::string::npos) << "the error text follows the start line";
    EXPECT_EQ(StoredFiles(), std::vector<std::string>{});
  }
  EXPECT_TRUE(env.world().journal().Contains("http", "GET " + plain + " -> error"));
}

TEST_F(SilentDownloadTest, AnUnreachableServerChangesNothingOnDisk) {
  // The address is taken first, so it is well formed and only the stopped server makes the request
  // fail.
  const std::string url = env.Url("/media/silent/pack.zip");
  env.server().Stop();
  Run(url);
  EXPECT_EQ(StoredFiles(), std::vector<std::string>{});
}

TEST_F(SilentDownloadTest, AnArchiveReachingOutsideItsFolderIsDroppedQuietly) {
  // Unpacked beside the media folder, the second entry would be Quiv1/escaped.txt, which
  // StoredFiles would list.
  env.ServeZip("/media/silent/pack.zip", {{"first.txt", "kept"}, {"../escaped.txt", "never"}});
  Run(env.Url("/media/silent/pack.zip"));
  // What came before the refused entry stays, the archive with it; nothing
  // lands beside the media folder.
  EXPECT_EQ(StoredFiles(), (std::vector<std::string>{"Quiv1/DuvessaKiro/first.txt", "Quiv1/DuvessaKiro/pack.zip"}));
}

}  // namespace
}  // namespace orvella
