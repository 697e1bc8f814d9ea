/*
 * Parses flags and whole numbers strictly, after trimming blanks at both ends, and reports bad
 * input as nullopt instead of throwing.
 */
#include "recognition/xml_value_encoding.h"

namespace orvella {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\r";
  std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::optional<bool> ParseSchemaBoolean(std::string_view text) {
  text = TrimBlanks(text);
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

std::optional<std::int64_t> ParseSchemaInteger(std::string_view text, std::int64_t min, std::int64_t max) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Catches empty or blank text as well as a sign with no digits.
  if (text.empty()) return std::nullopt;
  // The magnitude is gathered unsigned so that the most negative value fits.
  const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
  std::uint64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // The first test keeps the multiplication in the second from wrapping, so a digit string of
    // any length is handled.
    if (magnitude > limit / 10 || magnitude * 10 + digit > limit) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  // For the lowest value the magnitude is 2^63, which std::int64_t cannot hold; 2^63 - 1 fits, and
  // negating it and subtracting 1 gives the result. "-0" takes the other branch, as 0 - 1 would
  // wrap.
  const std::int64_t value =
      negative && magnitude != 0 ? -static_cast<std::int64_t>(magnitude - 1) - 1 : static_cast<std::int64_t>(magnitude);
  if (value < min || value > max) return std::nullopt;
  return value;
}

}  // namespace orvella
