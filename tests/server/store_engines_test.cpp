#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/temp_folder.h"
#include "server/lib/database.h"
#include "server/lib/notification_store.h"
#include "server/lib/postgres_connection.h"
#include "server/lib/recognition_query_store.h"
#include "server/lib/statistics_report.h"
#include "server/lib/statistics_store.h"
#include "tests/server/shared_postgres.h"

namespace orvella::server::testing {
namespace {

// The same store tests on both engines; each test gets an empty store.
class StoreEngines : public ::testing::TestWithParam<StoreEngine> {
 protected:
  void SetUp() override {
    if (GetParam() == StoreEngine::Sqlite) {
      location_ = (temp_.path() / "store.sqlite").string();
      return;
    }
    std::string why;
    const auto url = FreshPostgresDatabase(&why);
    if (!url) GTEST_SKIP() << "PostgreSQL tests skipped: " << why;
    location_ = *url;
  }

  TempFolder temp_;
  std::string location_;
};

StatisticsReport Report(std::vector<ReportMember> members) {
  return {*members.at(0).second, std::move(members)};
}

TEST_P(StoreEngines, KeepsReportsWithTheirMembersInOrderNullsAndAccentsIncluded) {
  auto db = OpenDatabase(location_);
  StatisticsStore store(*db);
  const std::vector<ReportMember> first = {
      {"request", "insertMarker"}, {"DeviceId", "dev-1"}, {"IdMarker", std::nullopt},
      {"NomeMarker", "Caff\xc3\xa8"}, {"Latitudine", ""}};
  store.Add("{body one}", Report(first));
  store.Add("{body two}", Report({{"request", "registerDevice"}, {"OS", "Android 13"}}));

  const auto reports = store.All();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].request, "insertMarker");
  EXPECT_EQ(reports[0].body, "{body one}");
  EXPECT_EQ(reports[0].members, first);
  EXPECT_TRUE(std::regex_match(reports[0].receivedAt, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
      << reports[0].receivedAt;
  EXPECT_EQ(reports[1].members.size(), 2u);
  EXPECT_LT(reports[0].id, reports[1].id);
}

TEST_P(StoreEngines, NotificationsAreReadByTheirExactIdAndDeviceOnly) {
  auto db = OpenDatabase(location_);
  NotificationStore store(*db);
  const std::string older = store.Add("dev-a", "Prima");
  const std::string newer = store.Add("dev-a", "Seconda");
  store.Add("dev-b", "Altra");
  EXPECT_TRUE(store.HasUnread("dev-a"));
  EXPECT_FALSE(store.HasUnread("dev-c"));

  for (const std::string& wrong : {"0" + older, older + " ", std::string("")})
    EXPECT_FALSE(store.MarkRead(wrong, "dev-a")) << "\"" << wrong << "\"";
  EXPECT_FALSE(store.MarkRead(older, "dev-b"));
  EXPECT_TRUE(store.MarkRead(older, "dev-a"));
  EXPECT_TRUE(store.MarkRead(older, "dev-a"));  // twice is fine

  const auto list = store.ForDevice("dev-a");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, newer);
  EXPECT_EQ(list[0].text, "Seconda");
  EXPECT_FALSE(list[0].read);
  EXPECT_TRUE(list[1].read);
  EXPECT_FALSE(list[1].createdAt.empty());
  EXPECT_TRUE(store.MarkRead(newer, "dev-a"));
  EXPECT_FALSE(store.HasUnread("dev-a"));
  EXPECT_TRUE(store.HasUnread("dev-b"));
}

TEST_P(StoreEngines, KeepsRecognitionQueriesWithOrWithoutATarget) {
  auto db = OpenDatabase(location_);
  RecognitionQueryStore store(*db);
  store.Add({"frame 640x480", "target-7", std::chrono::milliseconds(42)});
  store.Add({"frame 320x240", std::nullopt, std::chrono::milliseconds(0)});

  const auto list = store.All();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].query.asked, "frame 640x480");
  EXPECT_EQ(list[0].query.targetId, "target-7");
  EXPECT_EQ(list[0].query.took, std::chrono::milliseconds(42));
  EXPECT_EQ(list[1].query.targetId, std::nullopt);
  EXPECT_FALSE(list[1].askedAt.empty());
}

TEST_P(StoreEngines, OpeningAgainKeepsTheDataAndAppliesEachSchemaStepOnce) {
  {
    auto db = OpenDatabase(location_);
    NotificationStore(*db).Add("dev", "kept");
  }
  auto db = OpenDatabase(location_);
  EXPECT_EQ(NotificationStore(*db).ForDevice("dev").size(), 1u);
  const auto versions = db->Query("SELECT version, count(*) FROM schema_versions GROUP BY version ORDER BY version");
  ASSERT_FALSE(versions.empty());
  for (const auto& row : versions) EXPECT_EQ(row[1], "1") << "version " << *row[0];
}

TEST_P(StoreEngines, RefusesAStoreMadeByANewerServer) {
  OpenDatabase(location_)->Query("INSERT INTO schema_versions (version, applied_at) VALUES (?, ?)",
                                 {std::int64_t{999}, std::string("later")});
  try {
    OpenDatabase(location_);
    FAIL() << "opened a store of a newer schema";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("newer"), std::string::npos) << error.what();
  }
}

// Two servers on one store, each with several request threads: every
// report lands once, under an id of its own, no writer fails, and a reader
// meanwhile sees each report whole.
TEST_P(StoreEngines, WritersOnTwoServersAtOnceEachStoreEveryReportOnce) {
  auto first = OpenDatabase(location_);
  auto second = OpenDatabase(location_);
  StatisticsStore stores[] = {StatisticsStore(*first), StatisticsStore(*second)};
  constexpr int kThreads = 4, kEach = 10;
  std::vector<std::thread> writers;
  for (int t = 0; t < 2 * kThreads; ++t)
    writers.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        stores[t % 2].Add("{}", Report({{"request", "registerDevice"},
                                        {"DeviceId", std::to_string(t) + "-" + std::to_string(i)}}));
    });
  std::atomic<bool> writing{true};
  std::thread reader([&] {
    while (writing)
      for (const auto& report : stores[1].All()) ASSERT_EQ(report.members.size(), 2u) << report.id;
  });
  for (auto& w : writers) w.join();
  writing = false;
  reader.join();

  std::set<std::int64_t> ids;
  std::set<std::string> devices;
  for (const auto& report : stores[0].All()) {
    ids.insert(report.id);
    devices.insert(*report.members.at(1).second);
  }
  EXPECT_EQ(ids.size(), std::size_t{2 * kThreads * kEach});
  EXPECT_EQ(devices.size(), std::size_t{2 * kThreads * kEach});
}

INSTANTIATE_TEST_SUITE_P(Engines, StoreEngines, ::testing::Values(StoreEngine::Sqlite, StoreEngine::Postgres),
                         EngineName);

TEST(PostgresStore, AnUnreachableServerIsAClearErrorThatNeverShowsThePassword) {
  try {
    OpenDatabase("postgresql://orvella:sekrit@127.0.0.1:1/orvella?connect_timeout=2");
    FAIL() << "connected to nothing";
  } catch (const std::runtime_error& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("cannot connect to PostgreSQL"), std::string::npos) << message;
    EXPECT_EQ(message.find("sekrit"), std::string::npos) << message;
  }
}

TEST(PostgresStore, NumbersTheValueMarksOutsideQuotedText) {
  const struct {
    const char* sql;
    const char* numbered;
  } cases[] = {
      {"SELECT 1", "SELECT 1"},
      {"INSERT INTO t (a, b) VALUES (?, ?)", "INSERT INTO t (a, b) VALUES ($1, $2)"},
      {"SELECT '?', \"a?\" FROM t WHERE x = ?", "SELECT '?', \"a?\" FROM t WHERE x = $1"},
      {"SELECT 'it''s ?' || ?", "SELECT 'it''s ?' || $1"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberedParameters(c.sql), c.numbered) << c.sql;
}

}  // namespace
}  // namespace orvella::server::testing
