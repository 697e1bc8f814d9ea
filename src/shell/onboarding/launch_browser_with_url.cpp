/*
 * Start hooks OnClick to the Button on the same object, if there is one, and OnClick hands a
 * non-empty url to the device.
 */
#include "shell/onboarding/launch_browser_with_url.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"

namespace orvella {

void LaunchBrowserWithUrl::Start() {
  if (Button* button = sceneObject().ComponentOf<Button>())
    button->clickListeners().Add({this, "OnClick"}, [this](SceneObject&) { OnClick(); });
}

void LaunchBrowserWithUrl::OnClick() {
  if (!url.empty()) world().device().OpenAddress(url);
}

}  // namespace orvella
