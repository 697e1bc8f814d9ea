/*
 * Answers the push service's path, with short texts for POST and an HTML page for GET. Both
 * handlers collect the fields, check the credentials and only then turn to the store. The handlers
 * copy the credentials but hold the store by reference, so the store must outlive the server's use
 * of them.
 */
#include "server/lib/push_routes.h"

#include <httplib.h>

#include <string_view>

#include "server/lib/notification_store.h"
#include "server/lib/push_page.h"
#include "server/lib/request_body.h"
#include "server/lib/secret.h"

namespace orvella::server {
namespace {

constexpr const char* kText = "text/plain; charset=utf-8";
constexpr const char* kHtml = "text/html; charset=utf-8";

bool Authorized(const Fields& fields, const PushCredentials& credentials) {
  // Check both, always, so the answer time does not tell which one was wrong.
  const bool appId = MatchesSecret(Field(fields, "app_id"), credentials.appId);
  const bool key = MatchesSecret(Field(fields, "authorization"), credentials.key);
  // Combining finished results, not the calls themselves, keeps && from skipping the second
  // comparison.
  return appId && key;
}

// The push page's query, read from the raw request target: the app puts
// the Base64 key in unescaped, so a "+" there is a plus, not a blank.
Fields RawQueryFields(const httplib::Request& req) {
  // For "?app_id=a&authorization=x+y=" this gives app_id "a" and authorization "x+y=": only the
  // first "=" of a pair splits it, and the false passed to decode_url leaves the plus alone.
  Fields fields;
  const auto mark = req.target.find('?');
  if (mark == std::string::npos) return fields;
  const std::string_view query = std::string_view(req.target).substr(mark + 1);
  std::size_t start = 0;
  // The last pair sets end to the query's size, so start becomes size + 1 and the loop stops. An
  // empty pair, as after a trailing "&", is still taken, with an empty name.
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string_view::npos) end = query.size();
    const std::string_view pair = query.substr(start, end - start);
    const std::size_t eq = pair.find('=');
    // Without "=" eq is npos, so substr takes the whole pair as the name and the value stays
    // empty.
    const std::string name(pair.substr(0, eq));
    const std::string value(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
    fields.emplace(httplib::detail::decode_url(name, false), httplib::detail::decode_url(value, false));
    start = end + 1;
  }
  return fields;
}

// The caller picks the type so that a refusal has the same format as the answer it replaces.
void Refuse(httplib::Response& res, const char* type, const std::string& body) {
  res.status = 403;
  res.set_content(body, type);
}

}  // namespace

void AddPushRoutes(httplib::Server& server, NotificationStore& store, const PushCredentials& credentials) {
  // The keys travel in the form, so the body is read first, up to the cap.
  server.Post("/push/push.php", [&store, credentials](const httplib::Request& req, httplib::Response& res,
                                                      const httplib::ContentReader& reader) {
    const auto body = ReadCappedBody(res, reader);
    // ReadCappedBody has already put the status and text of the refusal into the response.
    if (!body) return;
    const Fields form = QueryAndFormFields(req, *body);
    if (!Authorized(form, credentials)) return Refuse(res, kText, "refused\n");
    const std::string device = Field(form, "DeviceUniqueId");
    // "sel" chooses the request: empty or absent asks whether anything is unread,
    // "registra_not_letta" marks one notification read, and anything else gets 400.
    const std::string selector = req.get_param_value("sel");
    if (selector.empty()) {
      res.set_content(store.HasUnread(device) ? "1" : "0", kText);
    } else if (selector == "registra_not_letta") {
      // An id that belongs to another device gets the same 404 as one that does not exist.
      if (store.MarkRead(Field(form, "id"), device)) {
        res.set_content("OK", kText);
      } else {
        res.status = 404;
        res.set_content("unknown notification\n", kText);
      }
    } else {
      res.status = 400;
      res.set_content("unknown request\n", kText);
    }
  });

  server.Get("/push/push.php", [&store, credentials](const httplib::Request& req, httplib::Response& res) {
    const Fields query = RawQueryFields(req);
    if (!Authorized(query, credentials))
      return Refuse(res, kHtml, "<!DOCTYPE html>\n<html><body><p>Accesso negato</p></body></html>\n");
    // A device without notifications gets status 200 and the page's empty text.
    res.set_content(RenderPushPage(store.ForDevice(Field(query, "DeviceUniqueId"))), kHtml);
  });
}

}  // namespace orvella::server
