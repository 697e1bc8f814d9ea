#pragma once
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace orvella {

// XML Schema lexical forms of the metadata's flags and numbers. Blanks
// (space, tab, line feed, carriage return) around a value are allowed.

// "true", "false", "1" or "0"; anything else is nullopt.
std::optional<bool> ParseSchemaBoolean(std::string_view text);

// Decimal digits with an optional "+" or "-"; nullopt when malformed or
// outside [min, max].
std::optional<std::int64_t> ParseSchemaInteger(std::string_view text, std::int64_t min, std::int64_t max);

template <std::signed_integral T>
std::optional<T> ParseSchemaInteger(std::string_view text) {
  std::optional<std::int64_t> value =
      ParseSchemaInteger(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
  if (!value) return std::nullopt;
  return static_cast<T>(*value);
}

}  // namespace orvella
