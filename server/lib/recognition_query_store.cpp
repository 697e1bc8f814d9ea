/*
 * Writes each recognition query as one row and reads them all back, converting between C++ types
 * and the text in which Database returns columns. The asking time is the moment of the insert, not
 * a value from the caller.
 */
#include "server/lib/recognition_query_store.h"

#include "server/lib/utc_time.h"

namespace orvella::server {

void RecognitionQueryStore::Add(const RecognitionQuery& query) {
  // Both branches are spelled as Param because ?: needs one common type. A nullptr is bound as SQL
  // NULL.
  const Database::Param target = query.targetId ? Database::Param(*query.targetId) : Database::Param(nullptr);
  db_.Query("INSERT INTO recognition_queries (asked_at, asked, target_id, took_ms) VALUES (?, ?, ?, ?)",
            {UtcTimestamp(TimestampPrecision::Milliseconds), query.asked, target,
             static_cast<std::int64_t>(query.took.count())});
}

std::vector<StoredRecognitionQuery> RecognitionQueryStore::All() {
  // target_id is passed on as an optional, so NULL comes back as nullopt; the other columns are
  // dereferenced and must not be NULL.
  std::vector<StoredRecognitionQuery> list;
  for (const auto& row : db_.Query("SELECT id, asked_at, asked, target_id, took_ms FROM recognition_queries ORDER BY id"))
    list.push_back({std::stoll(*row[0]), *row[1], {*row[2], row[3], std::chrono::milliseconds(std::stoll(*row[4]))}});
  return list;
}

}  // namespace orvella::server
