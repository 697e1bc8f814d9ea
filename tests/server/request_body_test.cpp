/*
 * Checks how the server limits request bodies, by sending hand-written requests over raw TLS
 * connections that an ordinary HTTP client would not produce. Exchange opens a new connection for
 * each request and returns all the server sends until it closes; the helpers build reports of an
 * exact size and chunked bodies with or without their end. The tests cover refusal on the headers
 * alone, refusal once the bytes pass the cap, and acceptance up to the cap, and look into the
 * server's store to see what was kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "server/lib/request_body.h"
#include "tests/server/raw_connection.h"
#include "tests/server/server_test.h"

namespace orvella::server::testing {
namespace {

class RequestBodies : public ServerTest {
 protected:
  void SetUp() override { Start(); }

  // One raw request over TLS; the whole answer, "" when none came.
  std::string Exchange(const std::string& request, bool endSending = false) {
    RawConnection connection(server_->port());
    // A failed handshake or send gives "", which StatusOf turns into 0, so it cannot pass for one
    // of the expected codes.
    if (!connection.Handshake(server_->caFile()) || !connection.Send(request)) return "";
    if (endSending) connection.EndSending();
    return connection.ReadUntilClosed();
  }

  // The statistics key follows "Bearer" directly, while the admin key below has a space before it.
  std::string StatsKeyHeader() { return std::string("Authorization: Bearer") + kStatsKey + "\r\n"; }
  std::string AdminKeyHeader() { return "Authorization: Bearer " + server_->adminKey() + "\r\n"; }
};

// A statistics report of exactly size bytes.
std::string ReportOfSize(std::size_t size) {
  const std::string frame = R"({"request":"registerDevice", "DeviceId":""})";
  std::string report = frame;
  // The frame ends in two quotes and a brace, so size minus 2 is the place between the quotes, and
  // the padding becomes the DeviceId. The frame has 43 characters: a size of 100 inserts 57. A
  // size below 43 would wrap around in the subtraction.
  report.insert(report.size() - 2, size - frame.size(), 'd');
  return report;
}

// body in chunks; unended, it stops right after the last data byte.
std::string Chunked(const std::string& body, bool ended = true) {
  std::string out;
  // Chunk sizes are written in hex. A body of 10000 bytes becomes a chunk "2000" of 8192 bytes and
  // a chunk "710" of 1808.
  for (std::size_t at = 0; at < body.size(); at += 8192) {
    const std::string piece = body.substr(at, 8192);
    char size[16];
    std::snprintf(size, sizeof size, "%zx", piece.size());
    out += std::string(size) + "\r\n" + piece + "\r\n";
  }
  // Unended, the last chunk loses its closing line break too, so no byte follows the data.
  return ended ? out + "0\r\n\r\n" : out.substr(0, out.size() - 2);
}

TEST_F(RequestBodies, AreRefusedOnTheirHeadersWithoutWaitingForTheBody) {
  // None of these sends its body: an answer at all shows the body was not awaited.
  const std::string huge = "Content-Length: 524288000\r\n";
  struct Case {
    const char* name;
    std::string head;
    int status;
  };
  // The codes also fix the order of the checks. A keyless report declaring too much gets 413 and
  // not 401, so the length is judged before the key. Thirty digits do not fit in 64 bits and must
  // still count as too large, not wrap around to a small number. A malformed length gets 400 even
  // without a key.
  const Case cases[] = {
      {"keyless report declaring 500 MB", "POST /stats/login.php HTTP/1.1\r\n" + huge, 413},
      {"keyed report declaring 500 MB", "POST /stats/login.php HTTP/1.1\r\n" + StatsKeyHeader() + huge, 413},
      {"keyless report declaring 1 KiB", "POST /stats/login.php HTTP/1.1\r\nContent-Length: 1024\r\n", 401},
      {"keyless admin request declaring 1 KiB", "POST /admin/notify HTTP/1.1\r\nContent-Length: 1024\r\n", 401},
      {"push form declaring 500 MB", "POST /push/push.php HTTP/1.1\r\n" + huge, 413},
      {"post to no route declaring 1 KiB", "POST /media/a.zip HTTP/1.1\r\nContent-Length: 1024\r\n", 404},
      {"put declaring 1 KiB", "PUT /media/a.zip HTTP/1.1\r\nContent-Length: 1024\r\n", 405},
      {"length of thirty digits", "POST /stats/login.php HTTP/1.1\r\nContent-Length: " + std::string(30, '9') + "\r\n",
       413},
      {"length that is no number", "POST /stats/login.php HTTP/1.1\r\nContent-Length: 12ab\r\n", 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The heads above have no Host line and no end; both are added here, so every request has
    // complete headers and no body.
    const std::string answer = Exchange(c.head + "Host: x\r\n\r\n");
    EXPECT_EQ(StatusOf(answer), c.status) << answer;
  }
  EXPECT_TRUE(server_->StoredReports().empty());
}

TEST_F(RequestBodies, OverTheCapGet413AndNothingIsStoredHoweverTheyAreSent) {
  // Each sends no byte past the one over the cap: bytes the server leaves
  // unread would reset the connection under its answer. A declared length is
  // refused on the headers (above).
  const std::string over = ReportOfSize(kBodyCap + 1);
  const std::string head = "POST /stats/login.php HTTP/1.1\r\nHost: x\r\n" + StatsKeyHeader() +
                           "Content-Type: application/json\r\n";
  const std::string formHead = "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n";
  const std::string id = server_->AddNotification("dev-a", "hello");
  // A valid receipt apart from its size: the padding goes into an extra member, so had the form
  // been taken, the notification would be marked read and the check below would fail.
  const std::string pushForm = "id=" + id + "&app=1&app_id=" + kPushAppId + "&authorization=" + kPushKey +
                               "&DeviceUniqueId=dev-a&pad=";
  const std::string adminForm = "device=dev-b&text=";
  // No case declares a length, so the server can notice the excess only by counting. Each body is
  // exactly kBodyCap + 1 bytes, the form's own text included; the report without a length would
  // otherwise run until the connection ends.
  const std::pair<const char*, std::string> cases[] = {
      {"report in chunks", head + "Transfer-Encoding: chunked\r\n\r\n" + Chunked(over, false)},
      {"report without a length", head + "\r\n" + over},
      {"push form in chunks", "POST /push/push.php?sel=registra_not_letta HTTP/1.1\r\nHost: x\r\n" + formHead +
                                  Chunked(pushForm + std::string(kBodyCap + 1 - pushForm.size(), 'p'), false)},
      {"admin form in chunks", "POST /admin/notify HTTP/1.1\r\nHost: x\r\n" + AdminKeyHeader() + formHead +
                                   Chunked(adminForm + std::string(kBodyCap + 1 - adminForm.size(), 't'), false)},
  };
  for (const auto& [name, request] : cases) {
    SCOPED_TRACE(name);
    const std::string answer = Exchange(request);
    EXPECT_EQ(StatusOf(answer), 413) << answer.substr(0, 200);
  }
  EXPECT_TRUE(server_->StoredReports().empty());
  // Asserted, not just expected, because the next line takes the first element.
  ASSERT_EQ(server_->Notifications("dev-a").size(), 1u);
  EXPECT_FALSE(server_->Notifications("dev-a")[0].read) << "an over-cap receipt marks nothing read";
  EXPECT_TRUE(server_->Notifications("dev-b").empty());
}

TEST_F(RequestBodies, UpToTheCapAreTakenHoweverTheyAreSent) {
  // Exactly the cap, one byte less than the refused bodies above, so the two tests together pin
  // the limit.
  const std::string full = ReportOfSize(kBodyCap);
  const std::string small = R"({"request":"video", "DeviceId":"d"})";
  const std::string head = "POST /stats/login.php HTTP/1.1\r\nHost: x\r\n" + StatsKeyHeader() +
                           "Content-Type: application/json\r\n";
  const std::string answers[] = {
      Exchange(head + "Content-Length: " + std::to_string(full.size()) + "\r\n\r\n" + full),
      Exchange(head + "Transfer-Encoding: chunked\r\n\r\n" + Chunked(full)),
  };
  for (const auto& answer : answers) EXPECT_EQ(StatusOf(answer), 200) << answer.substr(0, 200);
  // Its end is the peer's close, after which TLS gives the answer no way back; it is still taken.
  Exchange(head + "\r\n" + small, true);
  // The reports are compared in the order they were sent, so the exchanges must stay one after
  // another. The third shows only here, since its answer is not looked at.
  const auto reports = server_->StoredReports();
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].body, full);
  EXPECT_EQ(reports[1].body, full);
  EXPECT_EQ(reports[2].body, small);
}

}  // namespace
}  // namespace orvella::server::testing
