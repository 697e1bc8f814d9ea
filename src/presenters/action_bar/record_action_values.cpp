/*
 * Overwrites a link field with a record text, treating absent and empty alike.
 */
#include "presenters/action_bar/record_action_values.h"

namespace orvella {

void TakeBareValue(const std::optional<std::string>& value, std::string& field) {
  if (value && !value->empty()) field = *value;
}

}  // namespace orvella
