/*
 * Passes the end of a countdown on as a flag in the scene's capture menu; nothing is captured
 * here, and without a menu the call does nothing.
 */
#include "shell/capture/set_count_down.h"

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "shell/camera_menu/menu_fixed_controller.h"

namespace orvella {

CaptureCountdowns* CaptureMenuOf(const Scene& scene) {
  if (const SceneObject* camera = scene.Find("ARCamera"))
    if (auto* menu = camera->ComponentOf<MenuFixedController>()) return menu;
  // Also reached when "ARCamera" exists but carries no MenuFixedController.
  if (const SceneObject* placement = scene.Find("PlaneManager")) return placement->ComponentOf<CaptureCountdowns>();
  return nullptr;
}

void SetCountDown::SetCountDownNow() {
  if (CaptureCountdowns* menu = CaptureMenuOf(sceneObject().scene())) menu->countDownDone = true;
}

void SetCountDownVideo::SetCountDownNowVideo() {
  if (CaptureCountdowns* menu = CaptureMenuOf(sceneObject().scene())) menu->countDownVideoDone = true;
}

}  // namespace orvella
