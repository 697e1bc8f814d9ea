/*
 * Calls the sharing of held media with different pairs of photo and video paths and compares the
 * lines it adds to the "share" journal. A table holds the pairs, and the images and files that
 * reached the host's capture are checked together after the loop.
 */
#include "shell/capture/share_media.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/private_storage.h"
#include "platform/media/picture_encoding.h"
#include "tests/support/test_host.h"

namespace orvella::testing {
namespace {

using Texts = std::vector<std::string>;

TEST(ShareHeldMedia, APhotoGoesFirstAVideoOnlyWithoutOneAndBlanksHoldNothing) {
  TestHost host;
  const std::string photo = (host.storage() / "photo.jpg").string();
  // 4 * 3 pixels with four bytes each make the 48 bytes.
  PrivateStorage::WriteFileAtomically(photo, EncodePicture(Picture{4, 3, std::vector<std::uint8_t>(48, 200)},
                                                           PictureFormat::Jpeg));
  // This path is never written, so reading the picture fails while the path itself is not blank.
  const std::string gone = (host.storage() / "gone.jpg").string();
  const struct {
    std::string photo, video;
    PhotoSharing as;
    const char* shared;  // the "share" line, or "" for none
  } cases[] = {
      {photo, "/v/clip.mp4", PhotoSharing::AsImage, "image PHOTO 4x3"},
      {photo, "", PhotoSharing::AsFile, "file PHOTO"},
      {gone, "", PhotoSharing::AsImage, "image GONE 2x2"},  // the file has gone: a blank picture
      {" \t", "/v/clip.mp4", PhotoSharing::AsImage, "file /v/clip.mp4"},
      {"", "  ", PhotoSharing::AsImage, ""},
  };
  for (const auto& c : cases) {
    // The journal grows over the cases, so what was there before is counted and skipped.
    const std::size_t before = host.world().journal().Texts("share").size();
    ShareHeldMedia(host.world(), c.photo, c.video, c.as);
    const Texts lines = host.world().journal().Texts("share");
    std::string expected = c.shared;
    // The storage folder is known only at run time, so the table names the paths by marker words
    // that are replaced here.
    if (auto at = expected.find("PHOTO"); at != std::string::npos) expected.replace(at, 5, photo);
    if (auto at = expected.find("GONE"); at != std::string::npos) expected.replace(at, 4, gone);
    const Texts added(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
    EXPECT_EQ(added, expected.empty() ? Texts{} : Texts{expected}) << "photo '" << c.photo << "' video '" << c.video << "'";
  }
  ASSERT_EQ(host.capture().sharedImages().size(), 2u);
  // The second image is the one for the vanished file: 2 * 2 pixels * 4 bytes = 16 zero bytes.
  EXPECT_EQ(host.capture().sharedImages()[1].rgba, std::vector<std::uint8_t>(16, 0));
  EXPECT_EQ(host.capture().sharedFiles(), (Texts{photo, "/v/clip.mp4"}));
}

}  // namespace
}  // namespace orvella::testing
