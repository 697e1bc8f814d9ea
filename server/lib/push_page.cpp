/*
 * Builds the notifications page as one string, with one list item for each notification in the
 * order given. The id, time and text pass through EscapeHtml on their way in, so none of them can
 * open an element or end an attribute.
 */
#include "server/lib/push_page.h"

namespace orvella::server {

// One pass over the input, so the ampersand that begins a replacement is never escaped again. Both
// kinds of quote are covered because the result also lands inside an attribute.
std::string EscapeHtml(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string RenderPushPage(const std::vector<Notification>& notifications) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"it\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<title>Notifiche</title></head>\n<body>\n<h1>Notifiche</h1>\n";
  if (notifications.empty()) {
    page += "<p class=\"empty\">Nessuna notifica</p>\n";
  } else {
    page += "<ul>\n";
    // The class is one of two fixed words and needs no escaping.
    for (const auto& n : notifications)
      page += "<li class=\"" + std::string(n.read ? "read" : "unread") + "\" data-id=\"" + EscapeHtml(n.id) +
              "\"><time>" + EscapeHtml(n.createdAt) + "</time> " + EscapeHtml(n.text) + "</li>\n";
    page += "</ul>\n";
  }
  page += "</body></html>\n";
  return page;
}

}  // namespace orvella::server
