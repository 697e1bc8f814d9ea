/*
 * Tests the query that takes a camera frame as JPEG and answers which indexed poster it shows. The
 * fixture's constructor makes two pictures and writes them with their index into the content
 * folder; each test then calls StartWith, so it can choose the key and public address or alter the
 * index first. Frames are made by warping a known picture, which gives exact corners to compare
 * with. The tests cover the answer, the records kept, the refusals and what happens when the key
 * or the index is absent or the index is damaged.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>

#include "platform/ar/vision/picture_alignment.h"
#include "platform/ar/vision/target_index.h"
#include "server/lib/command_line.h"
#include "tests/server/raw_connection.h"
#include "tests/server/server_test.h"
#include "tools/dataset/made_picture.h"
#include "tools/dataset/warped_frame.h"

namespace orvella::server::testing {
namespace {

constexpr char kRecoKey[] = "c4e1f0a2-77b3-4d5e-9a8b-1f2e3d4c5b6a";
const cv::Size kFrame(640, 480);

std::string Jpeg(const cv::Mat& picture) {
  std::vector<unsigned char> bytes;
  cv::imencode(".jpg", picture, bytes, {cv::IMWRITE_JPEG_QUALITY, 90});
  return {bytes.begin(), bytes.end()};
}

// Small enough that a refusal before the body is read still finds it sent
// whole, so the client sees the answer instead of a broken connection.
std::string SmallFrame() { return Jpeg(dataset::MadePicture(cv::Size(64, 48), 92)); }

// Two posters in targets/ with their index, as orvella-pack builds it.
class RecoQuery : public ServerTest {
 protected:
  // Keeps OpenCV's parallel loops on the calling thread. The setting belongs to the process and
  // stays in force after this suite.
  static void SetUpTestSuite() { cv::setNumThreads(1); }

  // Only prepares files; no server runs until a test calls StartWith.
  RecoQuery() {
    std::vector<vision::IndexedTarget> targets;
    // The order fixes the positions in pictures_: 0 is harbour and 1 is museum, which the tests
    // use by number.
    for (const auto& [name, seed] : {std::pair{"harbour", 21}, std::pair{"museum", 22}}) {
      const cv::Mat picture = dataset::MadePicture(cv::Size(420, 300), seed);
      pictures_.push_back(picture);
      std::vector<unsigned char> png;
      cv::imencode(".png", picture, png);
      // The picture file is needed beside the index: the server hands out its address, and refuses
      // to start when an indexed picture is gone.
      Write(std::string("targets/") + name + "/image.png", std::string(png.begin(), png.end()));
      vision::IndexedTarget t;
      t.name = name;
      t.uniqueId = std::string("id-") + name;
      // ${BASE_URL} goes into the index literally. The server puts its own address, or the public
      // one, in its place when it answers.
      t.metadata = std::string("<m><url>${BASE_URL}/") + name + ".mp4</url></m>";
      t.imageFile = "image.png";
      t.width = 0.3;
      t.features = vision::DetectReferenceFeatures(picture);
      t.picture = vision::AlignmentPicture(picture);
      targets.push_back(std::move(t));
    }
    Write(vision::kTargetIndexFile, vision::WriteTargetIndex(targets));
  }

  // May be called again within a test: the new server is constructed before the assignment
  // destroys the old one, and started after that. Exceptions from construction or start reach the
  // caller, which the damaged index test relies on.
  ContentServer& StartWith(const std::string& recoKey, const std::string& publicUrl = "") {
    auto options = Options();
    options.recoKey = recoKey;
    options.publicUrl = publicUrl;
    server_ = std::make_unique<ContentServer>(options);
    server_->Start();
    return *server_;
  }

  httplib::Result Query(const std::string& body, const std::optional<std::string>& authorization,
                        const char* type = "image/jpeg") {
    httplib::Headers headers;
    // Without a value the header is left out altogether, which is a different request from one
    // with an empty header.
    if (authorization) headers.emplace("Authorization", *authorization);
    return Client()->Post("/reco/query", headers, body, type);
  }

  // The key follows "Bearer" directly; with a space between them the server answers 401, as the
  // refusal cases below show.
  httplib::Result Query(const std::string& body) { return Query(body, std::string("Bearer") + kRecoKey); }

  std::vector<cv::Mat> pictures_;
};

TEST_F(RecoQuery, AnswersThePosterInTheFrameWithItsRecordAndCorners) {
  StartWith(kRecoKey);
  const dataset::View view{0.7, 15, 30, 60, {30, -20}};
  // The homography that draws the poster into the frame also yields frame.corners, the true
  // positions the answer is measured against.
  const auto frame = dataset::WarpedFrame(pictures_[1], dataset::ViewHomography(pictures_[1].size(), kFrame, view),
                                          dataset::MadePicture(kFrame, 90), kFrame, {0.6, 2, 0.9, 5});
  const auto res = Query(Jpeg(frame.image));
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body;
  EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
  // at() throws when a member is missing, so an incomplete answer fails the test instead of
  // comparing a default.
  const auto result = nlohmann::json::parse(res->body).at("result");
  EXPECT_EQ(result.at("name"), "museum");
  EXPECT_EQ(result.at("uniqueId"), "id-museum");
  EXPECT_EQ(result.at("metadata"), "<m><url>" + server_->baseUrl() + "/museum.mp4</url></m>");
  EXPECT_EQ(result.at("width"), 0.3);
  ASSERT_EQ(result.at("corners").size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const cv::Point2f corner(result["corners"][i][0].get<float>(), result["corners"][i][1].get<float>());
    // Compares corner by corner, so the answer must keep the order of frame.corners as well as lie
    // within 3 pixels of each.
    EXPECT_LE(cv::norm(corner - frame.corners[i]), 3.0) << "corner " << i;
  }
  // The picture's address is one the server serves.
  const std::string url = result.at("imageUrl");
  ASSERT_EQ(url, server_->baseUrl() + "/targets/museum/image.png");
  const auto picture = Client()->Get("/targets/museum/image.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
}

// Uses the same view as the test above, where the poster is known to be found, so the tests built
// on it can look at what follows recognition.
cv::Mat MuseumInView(const std::vector<cv::Mat>& pictures) {
  const dataset::View view{0.7, 15, 30, 60, {30, -20}};
  return dataset::WarpedFrame(pictures[1], dataset::ViewHomography(pictures[1].size(), kFrame, view),
                              dataset::MadePicture(kFrame, 90), kFrame, {0.6, 2, 0.9, 5})
      .image;
}

TEST_F(RecoQuery, BehindAProxyHandsOutThePublicAddresses) {
  StartWith(kRecoKey, "https://ar.example.org");
  const auto res = Query(Jpeg(MuseumInView(pictures_)));
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body;
  const auto result = nlohmann::json::parse(res->body).at("result");
  // Both the address inside the metadata and the picture's address must use the public one.
  // Neither is fetched, as that host is not this server.
  EXPECT_EQ(result.at("metadata"), "<m><url>https://ar.example.org/museum.mp4</url></m>");
  EXPECT_EQ(result.at("imageUrl"), "https://ar.example.org/targets/museum/image.png");
}

TEST_F(RecoQuery, KeepsARecordOfEachAnsweredQueryAndNoneOfAStrangers) {
  StartWith(kRecoKey);
  // Four requests but three records: a poster found, a picture without a poster, and 13 bytes that
  // are no picture. The last request has a wrong key and must leave no trace.
  ASSERT_TRUE(Query(Jpeg(MuseumInView(pictures_))));
  ASSERT_TRUE(Query(Jpeg(dataset::MadePicture(kFrame, 91))));
  ASSERT_TRUE(Query("not a picture"));
  ASSERT_TRUE(Query(SmallFrame(), std::string("Bearer") + kRecoKey + "x"));
  const auto records = server_->RecognitionQueries();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].query.asked, "frame 640x480");
  EXPECT_EQ(records[0].query.targetId, "id-museum");
  EXPECT_EQ(records[1].query.asked, "frame 640x480");
  // A query that found nothing is still recorded, with no target id rather than an empty one.
  EXPECT_EQ(records[1].query.targetId, std::nullopt);
  EXPECT_EQ(records[2].query.asked, "13 bytes, no picture");
  EXPECT_EQ(records[2].query.targetId, std::nullopt);
}

TEST_F(RecoQuery, AnswersNoResultForAFrameWithoutAPoster) {
  StartWith(kRecoKey);
  // A strip of one row is a JPEG too small to hold any picture's features.
  for (const cv::Mat& frame : {cv::Mat(kFrame, CV_8UC3, cv::Scalar(40, 90, 160)), dataset::MadePicture(kFrame, 91),
                               dataset::MadePicture(cv::Size(352, 1), 94)}) {
    const auto res = Query(Jpeg(frame));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // Each of these frames decodes, so finding nothing is a normal answer with an explicit null,
    // unlike the 400 for a body that is no usable picture.
    EXPECT_EQ(res->body, R"({"result":null})");
  }
}

TEST_F(RecoQuery, RefusesStrangersAndFramesItCannotTake) {
  StartWith(kRecoKey);
  const std::string frame = SmallFrame();
  const std::string key = kRecoKey;
  std::vector<unsigned char> png;
  cv::imencode(".png", dataset::MadePicture(kFrame, 93), png);
  struct Case {
    const char* what;
    std::string body;
    std::optional<std::string> authorization;
    int status;
  };
  // The first four cases send a good frame, so only the authorization decides; the others send the
  // good key, so only the body does. The PNG goes out labelled image/jpeg, which shows that the
  // bytes are judged and not the label. The noise starts with a JPEG marker and so gets past a
  // look at the first bytes alone. A width of 1921 is one more than the frame accepted at the end
  // of this test.
  const Case cases[] = {
      {"no key", frame, std::nullopt, 401},
      {"wrong key", frame, "Bearer" + key + "x", 401},
      {"key after a space", frame, "Bearer " + key, 401},
      {"statistics key", frame, std::string("Bearer") + kStatsKey, 401},
      {"a PNG", std::string(png.begin(), png.end()), "Bearer" + key, 400},
      {"JPEG marker and then noise", std::string("\xff\xd8\xff\xe0", 4) + std::string(500, 'j'), "Bearer" + key, 400},
      {"too wide", Jpeg(cv::Mat(cv::Size(1921, 16), CV_8UC3, cv::Scalar::all(9))), "Bearer" + key, 400},
      {"empty", "", "Bearer" + key, 400},
  };
  for (const auto& c : cases) {
    const auto res = Query(c.body, c.authorization);
    ASSERT_TRUE(res) << c.what;
    EXPECT_EQ(res->status, c.status) << c.what;
    EXPECT_TRUE(nlohmann::json::parse(res->body).contains("error")) << c.what << ": " << res->body;
  }
  // A frame over the cap is refused on its declared length, unread.
  RawConnection raw(server_->port());
  ASSERT_TRUE(raw.Handshake(server_->caFile()));
  // Declares 2097153 bytes, one over 2 MiB, and sends none of them, so the 413 can rest only on
  // the header.
  raw.Send("POST /reco/query HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer" + key +
           "\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(2 * 1024 * 1024 + 1) + "\r\n\r\n");
  EXPECT_EQ(StatusOf(raw.ReadUntilClosed()), 413);
  // A frame the largest allowed still gets an answer.
  const auto wide = Query(Jpeg(cv::Mat(cv::Size(1920, 1080), CV_8UC3, cv::Scalar::all(9))));
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->status, 200);
}

TEST_F(RecoQuery, ARefusedCameraFrameStillHearsWhy) {
  // A whole camera frame outgrows the socket buffers: refused unread, the
  // connection was reset under the answer and the app saw no server at all.
  StartWith(kRecoKey);
  cv::Mat noise(kFrame, CV_8UC3);
  // Noise hardly compresses, which makes the JPEG large; the assertion on its size keeps the test
  // from passing with a frame that would fit the buffers.
  cv::randu(noise, cv::Scalar::all(0), cv::Scalar::all(255));
  const std::string frame = Jpeg(noise);
  ASSERT_GT(frame.size(), 256u * 1024);
  // Whether a reset overtakes the answer depends on timing, so a single good try would prove
  // little.
  for (int i = 0; i < 10; ++i) {
    const auto res = Query(frame, std::string("Bearer") + kRecoKey + "x");
    ASSERT_TRUE(res) << "try " << i << ": " << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 401);
  }
}

TEST_F(RecoQuery, IsOffWithoutAKeyOrAnIndex) {
  StartWith("");
  // "Bearer" with nothing after it is exactly what an empty key would match, so this shows that an
  // empty key turns the service off instead of letting everyone in.
  const auto noKey = Query(SmallFrame(), std::string("Bearer"));
  ASSERT_TRUE(noKey);
  EXPECT_EQ(noKey->status, 503);

  // An absent index only switches recognition off, while a damaged one, in the next test, stops
  // the start.
  std::filesystem::remove(content_ / vision::kTargetIndexFile);
  StartWith(kRecoKey);
  const auto noIndex = Query(SmallFrame());
  ASSERT_TRUE(noIndex);
  EXPECT_EQ(noIndex->status, 503);
  // Content is served all the same.
  const auto picture = Client()->Get("/targets/harbour/image.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
}

TEST_F(RecoQuery, AServerWithADamagedIndexDoesNotStart) {
  std::string index;
  {
    // The inner scope closes the file before the loop below writes over it.
    std::ifstream in(content_ / vision::kTargetIndexFile, std::ios::binary);
    index.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // bytes becomes the index, and missing, when set, names a content file to remove. The version
  // case replaces only the first line and keeps the rest, so the version alone is at fault. The
  // case with the removed picture has to stay last, because nothing puts the picture back.
  const struct {
    const char* what;
    std::string bytes;
    const char* missing;
  } cases[] = {
      {"cut short", index.substr(0, index.size() / 2), nullptr},
      {"not an index", "hello", nullptr},
      // It keeps no copy of its pictures: it must be built again.
      {"of the earlier version", "orvella targets 2\n" + index.substr(index.find('\n') + 1), nullptr},
      {"a picture gone", index, "targets/museum/image.png"},
  };
  for (const auto& c : cases) {
    Write(vision::kTargetIndexFile, c.bytes);
    if (c.missing) std::filesystem::remove(content_ / c.missing);
    try {
      StartWith(kRecoKey);
      ADD_FAILURE() << c.what << ": started";
    } catch (const std::runtime_error& e) {
      // The message must name the index file in every case, also when the index itself is good and
      // a picture is gone.
      EXPECT_NE(std::string(e.what()).find("targets.index"), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(RecoKeyOption, ComesFromTheCommandLineOrTheEnvironment) {
  // The lookup is passed in, so the test neither reads nor changes the real environment.
  const auto env = [](const char* name) -> std::optional<std::string> {
    if (std::string(name) == "ORVELLA_RECO_KEY") return "from-env";
    return std::nullopt;
  };
  const auto none = [](const char*) -> std::optional<std::string> { return std::nullopt; };
  EXPECT_EQ(ParseCommandLine({"--content", "c"}, env).options.recoKey, "from-env");
  // The command line wins over the environment; with neither, the key stays empty, which leaves
  // recognition off.
  EXPECT_EQ(ParseCommandLine({"--content", "c", "--reco-key", "given"}, env).options.recoKey, "given");
  EXPECT_EQ(ParseCommandLine({"--content", "c"}, none).options.recoKey, "");
}

}  // namespace
}  // namespace orvella::server::testing
