#pragma once
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "shell/settings/setting.h"

namespace orvella {

// A property of Setting held in a child element of that name. The member's
// type decides how the element's text is read and written.
struct SettingXmlField {
  const char* name;
  std::variant<std::optional<std::string> Setting::*, bool Setting::*> member;
};

// Every element-backed property, in the order documents write them. "name"
// is an attribute and is not listed.
std::span<const SettingXmlField> SettingXmlFields();

}  // namespace orvella
