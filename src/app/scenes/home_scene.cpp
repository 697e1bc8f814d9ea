#include "app/scenes/home_scene.h"

#include "app/config.h"
#include "platform/engine/world.h"
#include "platform/ui/label.h"
#include "shell/home/browser_instance.h"

namespace orvella {

// The scene the app starts in: the launcher on "HomeManager" and its network
// error panel, which starts hidden inside a layer parked off screen.
void BuildHomeScene(Scene& scene) {
  const AppConfig& config = scene.world().Require<AppConfig>();
  auto& launcher = scene.CreateObject("HomeManager").Add<BrowserInstance>(config.baseUrl);

  SceneObject& layer = scene.CreateObject("errorPanelLayer");
  layer.transform().SetPosition({2.0f * static_cast<float>(scene.world().device().screenWidth()), 0, 0});
  SceneObject& panel = scene.CreateObject("errorPanel", &layer);
  panel.SetActiveFlag(false);
  launcher.errorPanel = &panel;
  launcher.errorLabel = &scene.CreateObject("errorLabel", &panel).Add<Label>();
}

}  // namespace orvella
