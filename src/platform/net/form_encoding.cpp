/*
 * Writes name and value pairs as form text, and masks authorization values in such text.
 * EncodeForm escapes each part through AppendEncoded; MaskAuthorizationFields walks the text field
 * by field and copies everything else unchanged.
 */
#include "platform/net/form_encoding.h"

#include <cctype>

namespace orvella {
namespace {

// A byte outside the kept set becomes "%" and two hex digits, so "&" turns into "%26" and cannot
// be taken for a separator.
void AppendEncoded(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '*') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
}

bool IsAuthorizationName(std::string_view name) {
  static constexpr std::string_view kName = "authorization";
  // Equal lengths keep the index within kName below.
  if (name.size() != kName.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(name[i])) != kName[i]) return false;
  return true;
}

}  // namespace

std::string EncodeForm(const HeaderList& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // Each field writes at least "=", so out is empty only before the first one.
    if (!out.empty()) out += '&';
    AppendEncoded(out, name);
    out += '=';
    AppendEncoded(out, value);
  }
  return out;
}

std::string MaskAuthorizationFields(std::string_view encoded) {
  std::string out;
  out.reserve(encoded.size());
  size_t start = 0;
  while (true) {
    size_t end = encoded.find('&', start);
    std::string_view field = encoded.substr(start, end == std::string_view::npos ? end : end - start);
    size_t eq = field.find('=');
    // "a=1&Authorization=xyz&b=2" comes out as "a=1&Authorization=***&b=2"; a field without "=" is
    // copied whole.
    if (eq != std::string_view::npos && IsAuthorizationName(field.substr(0, eq))) {
      out.append(field.substr(0, eq + 1));
      out += "***";
    } else {
      out.append(field);
    }
    if (end == std::string_view::npos) break;
    out += '&';
    start = end + 1;
  }
  return out;
}

}  // namespace orvella
