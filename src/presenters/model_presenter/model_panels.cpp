/*
 * Slides the menu and 3D panels together between their two places; the 3D panel travels 813 units
 * along x at one height.
 */
#include "presenters/model_presenter/model_panels.h"

#include "presenters/video/video_panels.h"

namespace orvella {

void SlideModelPanelsIn(SceneObject* menu, SceneObject* panel3D) {
  SlidePanel(menu, video_panels::kMenuShown);
  SlidePanel(panel3D, model_panels::kPanel3DShown);
}

void SlideModelPanelsOut(SceneObject* menu, SceneObject* panel3D) {
  SlidePanel(menu, video_panels::kMenuHidden);
  SlidePanel(panel3D, model_panels::kPanel3DHidden);
}

}  // namespace orvella
