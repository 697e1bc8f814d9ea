#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "server/lib/statistics_report.h"
#include "tests/server/server_test.h"

namespace orvella::server::testing {
namespace {

using Statistics = ServerOnEngine;

httplib::Result PostReport(httplib::SSLClient& client, const std::string& body,
                           const std::optional<std::string>& authorization) {
  httplib::Headers headers;
  if (authorization) headers.emplace("Authorization", *authorization);
  return client.Post("/stats/login.php", headers, body, "application/json");
}

TEST_P(Statistics, StoresTheRawBodyAndEveryMemberInOrder) {
  Start();
  auto client = Client();
  // As the app writes it: ", " between members, \u escapes, strings and null.
  const std::string body =
      "{\"request\":\"insertMarker\", \"DeviceId\":\"dev-1\", \"IdMarker\":null, "
      "\"NomeMarker\":\"Caff\\u00e8\", \"TipoMarker\":\"2D\", \"Latitudine\":\"45.1\", "
      "\"Longitudine\":\"9.2\", \"Trackings\":\"1\"}";
  const auto res = PostReport(*client, body, std::string("Bearer") + kStatsKey);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, "OK");
  ASSERT_TRUE(PostReport(*client, R"({"request":"registerDevice","DeviceId":"dev-2","OS":"Android 13"})",
                         std::string("Bearer") + kStatsKey));

  const auto reports = server_->StoredReports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].request, "insertMarker");
  EXPECT_EQ(reports[0].body, body);
  EXPECT_FALSE(reports[0].receivedAt.empty());
  const std::vector<ReportMember> expected = {
      {"request", "insertMarker"}, {"DeviceId", "dev-1"},   {"IdMarker", std::nullopt},
      {"NomeMarker", "Caff\xc3\xa8"}, {"TipoMarker", "2D"}, {"Latitudine", "45.1"},
      {"Longitudine", "9.2"},      {"Trackings", "1"},
  };
  EXPECT_EQ(reports[0].members, expected);
  EXPECT_EQ(reports[1].request, "registerDevice");
  EXPECT_LT(reports[0].id, reports[1].id);
}

TEST_P(Statistics, RefusesAnyOtherAuthorizationAndStoresNothing) {
  Start();
  auto client = Client();
  const std::string body = R"({"request":"registerDevice", "DeviceId":"d"})";
  const std::string key = kStatsKey;
  const std::optional<std::string> headers[] = {
      std::nullopt,
      "",
      "Bearer",
      "Bearer ",
      "Bearer " + key,
      "bearer" + key,
      "Bearer" + key + "0",
      "Bearer" + key.substr(0, key.size() - 1),
      "Bearer" + key.substr(0, key.size() - 1) + "0",
      key,
  };
  for (const auto& header : headers) {
    const auto res = PostReport(*client, body, header);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 401) << (header ? "\"" + *header + "\"" : "no header");
  }
  EXPECT_TRUE(server_->StoredReports().empty());
}

TEST_P(Statistics, TwoAuthorizationHeadersAreRefusedEvenWhenBothAreRight) {
  Start();
  const std::string right = std::string("Bearer") + kStatsKey;
  const auto res = Client()->Post("/stats/login.php", {{"Authorization", right}, {"Authorization", right}},
                                  R"({"request":"registerDevice", "DeviceId":"d"})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 401);
  EXPECT_TRUE(server_->StoredReports().empty());
}

TEST_P(Statistics, WithNoKeyConfiguredEveryReportIsRefused) {
  auto options = Options();
  options.statisticsKey.clear();
  server_ = std::make_unique<ContentServer>(options);
  server_->Start();
  auto client = Client();
  for (const char* header : {"Bearer", "Bearer "}) {
    const auto res = PostReport(*client, R"({"request":"x"})", std::string(header));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 401) << header;
  }
  EXPECT_TRUE(server_->StoredReports().empty());
}

TEST_P(Statistics, RefusesBodiesThatAreNotAReportAndStoresNothing) {
  Start();
  auto client = Client();
  const char* bodies[] = {
      "",
      "not json",
      R"({"request":"x")",
      R"(["request", "x"])",
      R"("request")",
      R"({"DeviceId":"d"})",
      R"({"request":null, "DeviceId":"d"})",
      R"({"request":"x", "Trackings":1})",
      R"({"request":"x", "Latitudine":45.1})",
      R"({"request":"x", "Flag":true})",
      R"({"request":"x", "Nested":{"a":"b"}})",
      R"({"request":"x", "List":["a"]})",
      "{\"request\":\"x\", \"Name\":\"\xff\xfe\"}",
  };
  for (const char* body : bodies) {
    const auto res = PostReport(*client, body, std::string("Bearer") + kStatsKey);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400) << body;
  }
  EXPECT_TRUE(server_->StoredReports().empty());
}

TEST_P(Statistics, ReportsSurviveAServerDownAndUp) {
  Start();
  ASSERT_TRUE(PostReport(*Client(), R"({"request":"video"})", std::string("Bearer") + kStatsKey));
  server_->SetRefusing(true);
  server_->SetRefusing(false);
  ASSERT_TRUE(PostReport(*Client(), R"({"request":"videoFollow"})", std::string("Bearer") + kStatsKey));
  const auto reports = server_->StoredReports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].request, "video");
  EXPECT_EQ(reports[1].request, "videoFollow");
}

INSTANTIATE_TEST_SUITE_P(Engines, Statistics, ::testing::Values(StoreEngine::Sqlite, StoreEngine::Postgres),
                         EngineName);

}  // namespace
}  // namespace orvella::server::testing
