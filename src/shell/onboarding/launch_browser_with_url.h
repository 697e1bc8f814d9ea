#pragma once
#include <string>

#include "platform/engine/component.h"

namespace orvella {

// A link button's behaviour: a click of the button on its object opens `url`
// in the phone's browser (journal "open"); an empty address opens nothing.
class LaunchBrowserWithUrl : public Component {
 public:
  std::string url;

  void Start() override;
  void OnClick();
};

}  // namespace orvella
