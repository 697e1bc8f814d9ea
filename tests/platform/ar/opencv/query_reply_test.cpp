/*
 * Feeds JSON bodies to ReadQueryReply and checks what it makes of them. The reply answers two
 * questions apart: understood says whether the body was a proper reply, and image is filled when
 * that reply holds a recognised picture. A null result is therefore understood but has no image,
 * while a malformed body is not understood at all.
 */
#include "platform/ar/opencv/query_reply.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

TEST(QueryReply, AResultGivesTheImageItsCornersAndItsReference) {
  const QueryReply reply = ReadQueryReply(
      R"({"result": {"name": "poster", "uniqueId": "a1", "metadata": "<cloudMarker/>",
          "corners": [[10, 20], [110.5, 21], [111, 95], [9, 96]],
          "imageUrl": "https://127.0.0.1:4443/targets/poster/image.png", "width": 0.2}})");
  ASSERT_TRUE(reply.understood);
  ASSERT_TRUE(reply.image);
  EXPECT_EQ(reply.image->result.targetName, "poster");
  EXPECT_EQ(reply.image->result.uniqueTargetId, "a1");
  EXPECT_EQ(reply.image->result.metadata, "<cloudMarker/>");
  // The [x, y] pairs are flattened in the order they arrive: the third corner, [111, 95], lands in
  // elements 4 and 5.
  EXPECT_EQ(reply.image->corners, (std::array<float, 8>{10, 20, 110.5f, 21, 111, 95, 9, 96}));
  EXPECT_EQ(reply.image->imageUrl, "https://127.0.0.1:4443/targets/poster/image.png");
  EXPECT_DOUBLE_EQ(reply.image->width, 0.2);
}

TEST(QueryReply, MetadataMayBeAbsent) {
  const QueryReply reply = ReadQueryReply(R"({"result": {"name": "p", "corners": [[0,0],[1,0],[1,1],[0,1]]}})");
  ASSERT_TRUE(reply.image);
  EXPECT_FALSE(reply.image->result.metadata.has_value());
}

TEST(QueryReply, NoImageAndWhatIsNoReplyAreToldApart) {
  const QueryReply none = ReadQueryReply(R"({"result": null})");
  EXPECT_TRUE(none.understood);
  EXPECT_FALSE(none.image);

  // The last body has 1e999, which is beyond the range of a double, so a corner has to be a finite
  // number and not just something spelled like one.
  for (const char* body : {
           "", "not json", "[]", R"({"error": "bad key"})",
           R"({"result": {"corners": [[0,0],[1,0],[1,1],[0,1]]}})",                 // no name
           R"({"result": {"name": "p", "corners": [[0,0],[1,0],[1,1]]}})",          // three corners
           R"({"result": {"name": "p", "corners": [[0,0],[1,0],[1,1],["a",1]]}})",  // not a number
           R"({"result": {"name": "p", "corners": [[0,0],[1,0],[1,1],[0,1e999]]}})",
       })
    EXPECT_FALSE(ReadQueryReply(body).understood) << body;
}

}  // namespace
}  // namespace orvella
