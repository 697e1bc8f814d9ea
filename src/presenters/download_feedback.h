#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "recognition/download_question.h"

namespace orvella {

struct SurfaceShapeFlags;

// What the screen shows of a download of a target's content archive, as the
// video and slideshow presenters both have it: the question with the
// target's picture in a landscape or a portrait layout, the animation while
// it downloads, the notice when it is done and the hint to frame the image
// again (with the picture when the question showed one). Scene fields,
// named as the scenes set them; any may be absent. Main thread.
struct DownloadFeedback {
  // Scene: download feedback and the question's layouts.
  SceneObject* downloadAnimation = nullptr;
  SceneObject* downloadFinished = nullptr;
  SceneObject* downloadRefocus = nullptr;
  SceneObject* downloadRefocusImageMarker = nullptr;
  ImageSlot* downloadRefocusImageMarkerSprite = nullptr;
  ImageSlot* downloadRefocusImageMarkerVerticalSprite = nullptr;
  SceneObject* modalPanelObject = nullptr;
  SceneObject* modalPanelIconObject = nullptr;
  SceneObject* modalPanelVerticalObject = nullptr;
  SceneObject* modalPanelIconVerticalObject = nullptr;

  // Question state.
  ModalPanel* modalPanel = nullptr;  // the scene's message box, looked up unless set
  std::shared_ptr<const Sprite> spriteToUse;
  std::shared_ptr<const Sprite> modalPanelIcon;
  std::shared_ptr<const Sprite> modalPanelIconVertical;
  bool isFromMsgBoxDownload = false;  // the question of this target is or was on screen

  // At the start: no feedback, and the hint's portrait picture hidden.
  void HideFeedback();
  // The fetched picture goes into the layout of the target's orientation
  // (the other hides: an earlier question may have left it on) and the
  // question is asked. False, with the error logged, when the scene has no
  // message box.
  bool AskWithPicture(World& world, std::shared_ptr<const Sprite> picture, const SurfaceShapeFlags& target,
                      std::function<void()> yes, std::function<void()> no);
  // After the finished notice: the hint with the question's picture while
  // `pictureDue` (which it clears, the scanning frame hiding), else the
  // plain hint.
  void ShowRefocusHint(bool& pictureDue, SceneObject* scanFrame, const SurfaceShapeFlags& target,
                       const std::optional<std::string>& pictureAddress);
};

}  // namespace orvella
