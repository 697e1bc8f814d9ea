#pragma once
#include <string>
#include <vector>

#include "server/lib/notification_store.h"

namespace orvella::server {

// The HTML page that lists a device's notifications, newest first.
std::string RenderPushPage(const std::vector<Notification>& notifications);

// text with the HTML special characters escaped.
std::string EscapeHtml(const std::string& text);

}  // namespace orvella::server
