#pragma once
#include <string>
#include <vector>

#include "server/lib/database.h"

namespace orvella::server {

// A push notification waiting for, or already read by, one device.
struct Notification {
  std::string id;
  std::string device;
  std::string text;
  std::string createdAt;  // UTC, ISO 8601
  bool read = false;
};

// The notifications table behind the push web service.
class NotificationStore {
 public:
  explicit NotificationStore(Database& db);

  // Returns the new notification's id.
  std::string Add(const std::string& device, const std::string& text);
  bool HasUnread(const std::string& device);
  // Marks the device's notification read; false when the device has no
  // notification with that id. Marking twice is fine.
  bool MarkRead(const std::string& id, const std::string& device);
  // Newest first.
  std::vector<Notification> ForDevice(const std::string& device);

 private:
  Database& db_;
};

}  // namespace orvella::server
