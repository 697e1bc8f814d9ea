#pragma once
#include <string>

#include "platform/net/http_types.h"

namespace orvella {

// How a request appears on the journal's "http" channel:
// "METHOD URL" and, for a POST, " BODY" as sent (a picture's body as
// "[N bytes TYPE]"). Form values named
// "authorization" (in a form body or the URL's query) show as "***"; headers
// never appear, so the Authorization header cannot leak.
std::string JournalRequestText(const HttpRequest& request);

// An address as journal lines show it: the value of an "authorization"
// field of its query as "***" (a page address may carry a key there too).
std::string JournalAddressText(const std::string& url);

// "STATUS" when a server answered, "error TEXT" otherwise.
std::string JournalOutcomeText(const HttpResponse& response);

}  // namespace orvella
