/*
 * Decides whether a text has one of three forms: an https base address, a lower-case UUID or 48
 * Base64 characters. The answer is only yes or no; nothing is stored or reported. The address
 * check cuts the text into host and port and gives each to a helper, while the other two test the
 * length first and rely on it for their fixed positions.
 */
#include "app/config_value_forms.h"

#include <algorithm>
#include <cstddef>

namespace orvella {
namespace {

constexpr std::size_t kMaxHostLength = 253;  // the longest name DNS can carry

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsLowerHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }
bool IsBase64Letter(char c) { return IsLetter(c) || IsDigit(c) || c == '+' || c == '/'; }

bool IsHostName(std::string_view host) {
  if (host.empty() || host.size() > kMaxHostLength) return false;
  // True while no character has come since the last dot. Starting as true refuses a leading dot,
  // the test at each dot refuses "a..b", and the final one refuses a trailing dot.
  bool labelEmpty = true;
  for (char c : host) {
    if (c == '.') {
      if (labelEmpty) return false;
      labelEmpty = true;
    } else if (IsLetter(c) || IsDigit(c) || c == '-') {
      labelEmpty = false;
    } else {
      return false;
    }
  }
  return !labelEmpty;
}

bool IsBracketedAddress(std::string_view host) {
  if (host.size() < 3 || host.front() != '[' || host.back() != ']') return false;
  const std::string_view inside = host.substr(1, host.size() - 2);
  return std::all_of(inside.begin(), inside.end(), [](char c) { return IsHexDigit(c) || c == ':' || c == '.'; });
}

bool IsPort(std::string_view port) {
  // Five digits at most keep the sum below within 99999, which fits a long on every platform.
  // Leading zeros pass: "00080" counts as 80.
  if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), IsDigit)) return false;
  long value = 0;
  for (char c : port) value = value * 10 + (c - '0');
  return value >= 1 && value <= 65535;
}

}  // namespace

bool IsHttpsBaseUrl(std::string_view text) {
  constexpr std::string_view kScheme = "https://";
  if (!text.starts_with(kScheme)) return false;
  std::string_view authority = text.substr(kScheme.size());
  // The port's colon is the last one after a bracketed address's closing ']'.
  const std::size_t closing = authority.starts_with('[') ? authority.find(']') : 0;
  if (closing == std::string_view::npos) return false;
  // For "[::1]:8080" the search starts at the ']' in position 4 and finds the colon at 5, leaving
  // "[::1]" as host and "8080" as port.
  const std::size_t colon = authority.find(':', closing);
  const std::string_view host = authority.substr(0, colon);
  if (colon != std::string_view::npos && !IsPort(authority.substr(colon + 1))) return false;
  return host.starts_with('[') ? IsBracketedAddress(host) : IsHostName(host);
}

bool IsLowerCaseUuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool hyphenHere = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphenHere ? text[i] != '-' : !IsLowerHexDigit(text[i])) return false;
  }
  return true;
}

bool IsBase64Of48(std::string_view text) {
  if (text.size() != 48) return false;
  if (!std::all_of(text.begin(), text.end() - 2, IsBase64Letter)) return false;
  const char last = text[47], beforeLast = text[46];
  // The endings "AB", "A=" and "==" pass; "=A" does not, since padding can only close the text.
  if (IsBase64Letter(beforeLast)) return IsBase64Letter(last) || last == '=';
  return beforeLast == '=' && last == '=';
}

}  // namespace orvella
