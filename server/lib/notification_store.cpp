/*
 * Keeps push notifications in one table, each method being a single statement on whichever pooled
 * connection is free. Nothing is held in memory between calls. The device is part of the filter
 * wherever rows are read or marked, so a device reaches its own rows and no others.
 */
#include "server/lib/notification_store.h"

#include "server/lib/utc_time.h"

namespace orvella::server {

NotificationStore::NotificationStore(Database& db) : db_(db) {}

std::string NotificationStore::Add(const std::string& device, const std::string& text) {
  // RETURNING makes the insert answer with one row of one column, the new id as text.
  return *db_.Query("INSERT INTO notifications (device, text, created_at) VALUES (?, ?, ?) RETURNING id",
                    {device, text, UtcTimestamp(TimestampPrecision::Seconds)})
              .at(0)
              .at(0);
}

bool NotificationStore::HasUnread(const std::string& device) {
  return !db_.Query("SELECT 1 FROM notifications WHERE device = ? AND read_at IS NULL LIMIT 1", {device})
              .empty();
}

// coalesce keeps the first reading time: a second receipt still matches the row and returns true
// but leaves read_at as it was.
bool NotificationStore::MarkRead(const std::string& id, const std::string& device) {
  // Ids are compared as text so that "01" or "1 " name no notification.
  return !db_.Query(
                 "UPDATE notifications SET read_at = coalesce(read_at, ?)"
                 " WHERE CAST(id AS TEXT) = ? AND device = ? RETURNING id",
                 {UtcTimestamp(TimestampPrecision::Seconds), id, device})
              .empty();
}

std::vector<Notification> NotificationStore::ForDevice(const std::string& device) {
  // Columns are taken by position, so the SELECT list and these indexes must change together. A
  // NULL read_at means unread.
  std::vector<Notification> list;
  for (const auto& row : db_.Query(
           "SELECT id, device, text, created_at, read_at FROM notifications WHERE device = ? ORDER BY id DESC",
           {device}))
    list.push_back({*row[0], *row[1], *row[2], *row[3], row[4].has_value()});
  return list;
}

}  // namespace orvella::server
