/*
 * Runs the cache cleanup functions on real files in the test host's storage folder. The fixture
 * lays out a media folder, a settings file outside it, a remembered video address and one cached
 * bundle. Each test then checks both what is gone and what must survive, through the file system,
 * the preferences, the log and the journal.
 */
#include "recognition/content_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/net/bundle_cache.h"
#include "recognition/content_archive.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

namespace fs = std::filesystem;

class ContentCacheTest : public ::testing::Test {
 protected:
  ContentCacheTest() {
    fs::create_directories(media / "slides");
    std::ofstream(media / "poster.mp4") << "frames";
    std::ofstream(media / "slides" / "1.png") << "pixels";
    std::ofstream(host.storage() / "AppSettings.xml") << "<Settings/>";
    world().prefs().Write("PREVIOUSVIDEO2D", "https://host/poster.mp4");
    BundleCache::Of(world()).Store("https://host/statue", 3, "bundle");
  }
  World& world() { return host.world(); }

  // Must stay declared before media, whose initialiser calls host.storage(); members are built in
  // declaration order.
  testing::TestHost host;
  fs::path media = host.storage() / "Quiv1" / "Orvella";
};

TEST_F(ContentCacheTest, EmptyingDeletesTheMediaFolderTheBundlesAndTheLastVideo) {
  EmptyContentCache(world(), "/Quiv1/Orvella");
  EXPECT_FALSE(fs::exists(media));
  // Only the last folder of the path goes; its parent stays.
  EXPECT_TRUE(fs::exists(host.storage() / "Quiv1"));
  EXPECT_TRUE(fs::exists(host.storage() / "AppSettings.xml"));
  EXPECT_TRUE(world().log().Contains("FOLDER CANCELLATO"));
  EXPECT_FALSE(BundleCache::Of(world()).IsCached("https://host/statue", 3));
  EXPECT_EQ(world().journal().Texts("bundles"), std::vector<std::string>{"clear"});
  // The key is kept with an empty value, not removed, so Has still returns true.
  EXPECT_TRUE(world().prefs().Has("PREVIOUSVIDEO2D"));
  EXPECT_EQ(world().prefs().Read("PREVIOUSVIDEO2D"), "");
}

TEST_F(ContentCacheTest, DeletingContentLeavesTheLastVideoAndSaysWhenThereIsNoFolder) {
  DeleteDownloadedContent(world(), "/Quiv1/Orvella");
  // The second call finds no folder and logs that, but still clears the bundles, hence two clear
  // entries.
  DeleteDownloadedContent(world(), "/Quiv1/Orvella");
  EXPECT_EQ(world().log().Lines(), (std::vector<std::string>{"FOLDER CANCELLATO", "FOLDER INESISTENTE"}));
  EXPECT_EQ(world().journal().Texts("bundles"), (std::vector<std::string>{"clear", "clear"}));
  EXPECT_EQ(world().prefs().Read("PREVIOUSVIDEO2D"), "https://host/poster.mp4");
}

TEST_F(ContentCacheTest, AMediaFolderOutsideTheStorageFolderIsNeverDeleted) {
  // Here /Quiv1/Orvella/../.. leads back to the storage folder itself and /.. to its parent. The
  // fixture is shared by all rounds, so one wrong deletion also fails the later ones.
  for (const char* pathForMedia : {"/", "", "/Quiv1/Orvella/../..", "/.."}) {
    SCOPED_TRACE(pathForMedia);
    EmptyContentCache(world(), pathForMedia);
    EXPECT_TRUE(fs::exists(media / "poster.mp4"));
    EXPECT_TRUE(fs::exists(host.storage() / "AppSettings.xml"));
    EXPECT_FALSE(world().log().Contains("FOLDER"));
  }
}

TEST_F(ContentCacheTest, OnlyArchivesDirectlyInTheFolderAreDeleted) {
  // Near misses surround the one real match: another final extension, an archive one level down,
  // and a directory whose name ends in .zip.
  std::ofstream(media / "poster.zip") << "zip";
  std::ofstream(media / "poster.zip.part") << "part";
  std::ofstream(media / "slides" / "inner.zip") << "zip";
  fs::create_directory(media / "folder.zip");
  DeleteArchives(media, world().log());
  EXPECT_FALSE(fs::exists(media / "poster.zip"));
  for (const char* kept : {"poster.mp4", "poster.zip.part", "slides/inner.zip", "folder.zip"})
    EXPECT_TRUE(fs::exists(media / kept)) << kept;
  DeleteArchives(host.storage() / "missing", world().log());
  // The whole log is compared, so each call writes exactly one line, and a missing folder is
  // reported without throwing.
  EXPECT_EQ(world().log().Lines(), (std::vector<std::string>{"ZIPs CANCELLATO", "ZIPs INESISTENTI"}));
}

}  // namespace
}  // namespace orvella
