#pragma once
#include <string>
#include <string_view>

namespace orvella {

// An address as typed into a document or metadata, with the blanks around
// it removed; nothing else changes.
std::string TrimmedAddress(std::string_view address);

}  // namespace orvella
