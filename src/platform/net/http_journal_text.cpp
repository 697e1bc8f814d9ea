/*
 * Builds the text that stands for a request, an address or an outcome in the journal.
 * JournalRequestText joins the method, the address and, for a POST, a body whose form depends on
 * the content type; the address's query is masked on the way.
 */
#include "platform/net/http_journal_text.h"

#include <algorithm>
#include <cctype>

#include "platform/net/form_encoding.h"

namespace orvella {
namespace {

// Header names are compared in lower case and the first match wins. Without the header the type is
// empty, and the body is then treated as a form.
std::string ContentType(const HttpRequest& request) {
  for (const auto& [name, value] : request.headers) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "content-type") return value;
  }
  return {};
}

}  // namespace

std::string JournalAddressText(const std::string& url) {
  size_t query = url.find('?');
  if (query == std::string::npos) return url;
  size_t fragment = url.find('#', query);
  // The part between "?" and "#" is masked: "p?authorization=k#top" becomes
  // "p?authorization=***#top".
  std::string out = url.substr(0, query + 1);
  out += MaskAuthorizationFields(std::string_view(url).substr(
      query + 1, fragment == std::string::npos ? std::string::npos : fragment - query - 1));
  if (fragment != std::string::npos) out += url.substr(fragment);
  return out;
}

std::string JournalRequestText(const HttpRequest& request) {
  std::string text = request.method + " " + JournalAddressText(request.url);
  if (request.method == "POST") {
    text += ' ';
    const std::string type = ContentType(request);
    // A picture's bytes say nothing to a reader of the journal: only their count.
    if (type.rfind("image/", 0) == 0)
      text += "[" + std::to_string(request.body.size()) + " bytes " + type + "]";
    else
      text += type.find("json") != std::string::npos ? request.body : MaskAuthorizationFields(request.body);
  }
  return text;
}

std::string JournalOutcomeText(const HttpResponse& response) {
  // Any status counts as an answer, so a 404 reads "404" and not "error".
  if (response.hasResponse) return std::to_string(response.status);
  return "error " + response.error;
}

}  // namespace orvella
