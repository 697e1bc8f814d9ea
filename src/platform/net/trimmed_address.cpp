/*
 * Copies out the span from the first to the last non-blank character.
 */
#include "platform/net/trimmed_address.h"

namespace orvella {

std::string TrimmedAddress(std::string_view address) {
  constexpr std::string_view kWhiteSpace = " \t\n\r\f\v";
  const std::size_t first = address.find_first_not_of(kWhiteSpace);
  // Nothing but blanks, or empty: substr would throw std::out_of_range when given npos.
  if (first == std::string_view::npos) return {};
  return std::string(address.substr(first, address.find_last_not_of(kWhiteSpace) - first + 1));
}

}  // namespace orvella
