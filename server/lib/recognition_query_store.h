#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/lib/database.h"

namespace orvella::server {

// One recognition query as it was answered.
struct RecognitionQuery {
  std::string asked;                    // what the client asked, as the route sums it up
  std::optional<std::string> targetId;  // the target found; nullopt when none was
  std::chrono::milliseconds took{0};    // time from the request to its answer
};

struct StoredRecognitionQuery {
  std::int64_t id = 0;
  std::string askedAt;  // UTC, ISO 8601 with milliseconds
  RecognitionQuery query;
};

// The recognition_queries table (schema_migrations.cpp). Safe to call from
// any request thread.
class RecognitionQueryStore {
 public:
  explicit RecognitionQueryStore(Database& db) : db_(db) {}

  void Add(const RecognitionQuery& query);
  // Oldest first.
  std::vector<StoredRecognitionQuery> All();

 private:
  Database& db_;
};

}  // namespace orvella::server
