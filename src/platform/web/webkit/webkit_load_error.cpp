/*
 * Sorts WebKit's load failures into page errors, by the name of the error domain first and by the
 * code second, since one number means different things in different domains. Cancelled loads and
 * those interrupted by policy give no error. Whatever matches no case ends as a failed connection,
 * so an unlisted code still reaches the user.
 */
#include "platform/web/webkit/webkit_load_error.h"

#include <gio/gio.h>
#include <webkit2/webkit2.h>

#include "platform/web/page_error_codes.h"

namespace orvella {
namespace {

// A quark's number is handed out at run time, so domains are compared by name.
bool IsDomain(const std::string& domain, GQuark quark) { return domain == g_quark_to_string(quark); }

WebKitPageError Unreachable() { return {kPageErrorCannotConnect, "Could not connect to the server."}; }

}  // namespace

std::optional<WebKitPageError> PageErrorOfLoadFailure(const std::string& domain, int code) {
  if (IsDomain(domain, WEBKIT_NETWORK_ERROR)) {
    if (code == WEBKIT_NETWORK_ERROR_CANCELLED) return std::nullopt;
    if (code == WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL) return WebKitPageError{kPageErrorUnsupportedAddress, "The address is not supported."};
    return Unreachable();
  }
  // A navigation the view kept from happening (a message address) ends its
  // load this way.
  if (IsDomain(domain, WEBKIT_POLICY_ERROR)) {
    if (code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) return std::nullopt;
    return Unreachable();
  }
  if (IsDomain(domain, G_RESOLVER_ERROR))
    return WebKitPageError{kPageErrorHostNotFound, "The server's host name was not found."};
  if (IsDomain(domain, G_IO_ERROR)) {
    switch (code) {
      case G_IO_ERROR_CANCELLED: return std::nullopt;
      case G_IO_ERROR_TIMED_OUT: return WebKitPageError{kPageErrorTimedOut, "The request timed out."};
      case G_IO_ERROR_NETWORK_UNREACHABLE:
      case G_IO_ERROR_HOST_UNREACHABLE: return WebKitPageError{kPageErrorOffline, "The device is offline."};
      case G_IO_ERROR_NOT_FOUND: return WebKitPageError{kPageErrorHostNotFound, "The server's host name was not found."};
      // A refused connection ends here, for one: G_IO_ERROR_CONNECTION_REFUSED has no case of its
      // own.
      default: return Unreachable();
    }
  }
  return Unreachable();
}

}  // namespace orvella
