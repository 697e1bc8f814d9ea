/*
 * Exercises the request object that callers poll instead of passing a callback. It is started on
 * the fixture's client and changes to done when Settle delivers the result, or at once when
 * aborted. The object also owns its request: letting go of it cancels the transfer.
 */
#include "platform/net/web_request.h"

#include <gtest/gtest.h>

#include "net_fixture.h"
#include "raw_http_server.h"
#include "unused_port.h"

namespace orvella::testing {
namespace {

using WebRequestTest = NetTest;

TEST_F(WebRequestTest, FinishedRequestReportsCodeBytesAndError) {
  struct Case {
    std::string url;
    long code;
    std::string bytes;
    bool anyError;  // a transport error, text not fixed
    std::string error;
  };
  // A 404 sets error to the status line here, although the client itself reports no error for it.
  // A refused connection has code 0 and a text that is only required not to be empty.
  const Case cases[] = {
      {Url("/hello"), 200, "hello world", false, ""},
      {Url("/missing"), 404, "", false, "HTTP/1.1 404 Not Found"},
      {UnreachableUrl(), 0, "", true, ""},
  };
  for (const Case& c : cases) {
    auto web = WebRequest::Get(*client, c.url);
    // Holds however fast the server answers, because the result is not delivered before Settle.
    EXPECT_FALSE(web->isDone()) << c.url;
    Settle();
    ASSERT_TRUE(web->isDone()) << c.url;
    EXPECT_EQ(web->responseCode(), c.code) << c.url;
    EXPECT_EQ(web->bytes(), c.bytes) << c.url;
    EXPECT_EQ(web->text(), c.bytes) << c.url;
    if (c.anyError) EXPECT_NE(web->error(), "") << c.url;
    else EXPECT_EQ(web->error(), c.error) << c.url;
  }
}

TEST_F(WebRequestTest, DownloadKeepsBinaryBytes) {
  auto web = WebRequest::Download(*client, Url("/binary"));
  Settle();
  ASSERT_TRUE(web->isDone());
  EXPECT_EQ(web->bytes(), AllBytes());
}

TEST_F(WebRequestTest, PostFormSendsEncodedFieldsInOrder) {
  RawHttpServer peer("1");
  auto web = WebRequest::PostForm(*client, peer.Url("/push/push.php"),
                                  {{"menu", "1"}, {"app_id", "a b"}, {"authorization", "k+/="}, {"DeviceUniqueId", "d"}});
  Settle();
  EXPECT_EQ(web->text(), "1");
  auto requests = peer.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].body, "menu=1&app_id=a+b&authorization=k%2B%2F%3D&DeviceUniqueId=d");
  EXPECT_NE(std::find(requests[0].headers.begin(), requests[0].headers.end(),
                      std::pair<std::string, std::string>{"Content-Type", "application/x-www-form-urlencoded"}),
            requests[0].headers.end());
}

TEST_F(WebRequestTest, AbortEndsTheRequestAndKeepsItAborted) {
  // The server holds this route back, so the request cannot finish before the abort.
  auto web = WebRequest::Get(*client, Url("/slow"));
  web->Abort();
  EXPECT_TRUE(web->isDone());
  EXPECT_EQ(web->error(), "aborted");
  // Gives a late answer every chance to arrive; it must not replace the aborted state.
  ReleaseSlow();
  Settle();
  EXPECT_EQ(web->error(), "aborted");
  EXPECT_EQ(web->responseCode(), 0);
  EXPECT_EQ(journal.Texts("http"), std::vector<std::string>{"GET " + Url("/slow") + " -> cancelled"});
}

TEST_F(WebRequestTest, DroppingTheLastReferenceCancels) {
  // The temporary is destroyed at the end of this statement, before any delivery, so the request
  // is cancelled even if the server has already answered.
  WebRequest::Get(*client, Url("/hello"));  // result discarded at once
  EXPECT_EQ(client->InFlight(), 0u);
  Settle();
  EXPECT_EQ(journal.Texts("http"), std::vector<std::string>{"GET " + Url("/hello") + " -> cancelled"});
}

}  // namespace
}  // namespace orvella::testing
