/*
 * Writes files into the content folder, fetches them over HTTPS and compares status, type and
 * body. The first half covers what is served: content types, the base URL filled into text
 * formats, large binaries, and links within the folder. The second half covers what must not be:
 * missing paths, and attempts to reach files outside by climbing, encoding, absolute paths or
 * symbolic links. The last test also reads the server's log, to be sure that the paths arrived as
 * they were written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/server/server_test.h"

namespace orvella::server::testing {
namespace {

using ContentServing = ServerTest;

TEST_F(ContentServing, ServesFilesWithTypesAndFillsInTheBaseUrlOnlyInXmlHtmlAndJson) {
  // The placeholder appears twice, once in the middle and once at the very end, so replacing just
  // the first one would fail.
  const std::string text = "at ${BASE_URL}/media/x and ${BASE_URL}";
  struct Case {
    std::string path;
    std::string type;
    bool substituted;
  };
  // The upper-case JSON shows that the extension's case does not matter, and the file without an
  // extension falls back to a plain byte stream. Types marked false must come back with the
  // placeholder untouched.
  const Case cases[] = {
      {"/media/Appsettings/Orvella/v1/AppSettings.xml", "application/xml", true},
      {"/pages/home.html", "text/html", true},
      {"/data/list.JSON", "application/json", true},
      {"/notes/readme.txt", "text/plain", false},
      {"/media/videos/clip.zip", "application/zip", false},
      {"/media/assetbundles/orvella/Android/chair", "application/octet-stream", false},
  };
  // Drops the leading slash, which belongs to the URL, so that the rest is relative to the content
  // folder.
  for (const auto& c : cases) Write(c.path.substr(1), text);
  Start();
  const std::string base = server_->baseUrl();
  EXPECT_EQ(base, "https://127.0.0.1:" + std::to_string(server_->port()));

  auto client = Client();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto res = client->Get(c.path.c_str());
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    // rfind with position 0 tests for a prefix, so a charset after the type is accepted.
    EXPECT_EQ(res->get_header_value("Content-Type").rfind(c.type, 0), 0u) << res->get_header_value("Content-Type");
    EXPECT_EQ(res->body, c.substituted ? "at " + base + "/media/x and " + base : text);
  }
}

TEST_F(ContentServing, StreamsLargeBinaryFilesByteForByte) {
  // 307207 bytes, which is no multiple of a usual buffer size, so the last block is a partial one.
  std::string bytes(300 * 1024 + 7, '\0');
  // The pattern repeats after 251 bytes, a prime, and so does not line up with blocks of a power
  // of two; a block lost, doubled or swapped changes the body. It also contains zero bytes,
  // starting with the first.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) % 251);
  Write("media/big.mp4", bytes);
  Start();
  const auto res = Client()->Get("/media/big.mp4");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->get_header_value("Content-Type"), "video/mp4");
  // Compared inside EXPECT_TRUE so that a failure does not print both bodies.
  EXPECT_TRUE(res->body == bytes) << "body of " << res->body.size() << " bytes differs";
}

TEST_F(ContentServing, MissingFilesAndFoldersAre404) {
  Write("media/a.xml", "x");
  Start();
  auto client = Client();
  // Besides a missing file, these ask for folders with and without the final slash, and for a path
  // that treats a file as a folder.
  for (const char* path : {"/media/b.xml", "/media", "/media/", "/", "/media/a.xml/more"}) {
    const auto res = client->Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 404) << path;
  }
}

TEST_F(ContentServing, FollowsSymlinksThatStayInsideTheFolder) {
  Write("media/real.txt", "inside");
  // A relative target is resolved from the folder that holds the link, here media.
  std::filesystem::create_symlink("real.txt", content_ / "media" / "alias.txt");
  Start();
  const auto res = Client()->Get("/media/alias.txt");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, "inside");
}

TEST_F(ContentServing, NeverServesAnythingOutsideTheFolder) {
  const std::string secret = "outside-secret";
  WriteFile(temp_.path() / "secret.txt", secret);
  WriteFile(temp_.path() / "private" / "key.txt", secret);
  Write("media/a.txt", "a");
  std::filesystem::create_symlink(temp_.path() / "secret.txt", content_ / "media" / "link.txt");
  std::filesystem::create_symlink(temp_.path() / "private", content_ / "media" / "dir");
  Start();

  const std::string absolute = (temp_.path() / "secret.txt").string();
  std::string encodedAbsolute;
  // Encodes just the slashes, so the absolute path reaches the server as one segment with %2F in
  // it.
  for (const char c : absolute) encodedAbsolute += c == '/' ? std::string("%2F") : std::string(1, c);
  // Climbs written plainly and percent-encoded, absolute paths, links that lead out, and a zero
  // byte before a harmless extension. "/media/./a.txt" names a file that exists, yet dot segments
  // are refused as well.
  const std::string paths[] = {
      "/../secret.txt",
      "/media/../../secret.txt",
      "/media/%2e%2e/%2E%2E/secret.txt",
      "/media/..%2f..%2fsecret.txt",
      "/" + absolute,
      "/" + encodedAbsolute,
      "/media/link.txt",
      "/media/dir/key.txt",
      "/media/./a.txt",
      "/media/a.txt%00.xml",
  };
  auto client = Client();
  for (const auto& path : paths) {
    const auto res = client->Get(path.c_str());
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 404) << path;
    EXPECT_EQ(res->body.find(secret), std::string::npos) << path;
  }

  // The client must not have tidied the paths on the way: the server saw the climbs.
  server_->Stop();
  const auto log = LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "GET /media/../../secret.txt 404"), log.end());
  // absolute begins with a slash itself, so the logged path starts with two.
  EXPECT_NE(std::find(log.begin(), log.end(), "GET /" + absolute + " 404"), log.end());
}

}  // namespace
}  // namespace orvella::server::testing
