/*
 * Rewrites link text into the address to load and tells page links from empty or placeholder ones.
 */
#include "presenters/action_bar/action_page_address.h"

namespace orvella {

std::string ActionPageAddress(std::string_view link) {
  constexpr std::string_view plain = "http:";
  constexpr std::string_view secure = "https:";
  std::string address(link);
  // The search resumes just past the inserted text. "https:" does not contain "http:", so parts
  // that are already secure are never matched.
  for (std::size_t at = address.find(plain); at != std::string::npos; at = address.find(plain, at + secure.size()))
    address.replace(at, plain.size(), secure);
  return address;
}

bool NamesAPage(std::string_view link) { return !link.empty() && link != "#inApp"; }

}  // namespace orvella
