#pragma once
#include <optional>
#include <string>

namespace orvella {

class SceneObject;

// An action button follows its record value: shown for a value that is there
// and not empty, hidden for the empty text; an absent value leaves the button
// as the previous target had it. Nothing happens without a button.
void ApplyLinkVisibility(const std::optional<std::string>& value, SceneObject* button);

}  // namespace orvella
