#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/task.h"

namespace orvella {

class ImageSlot;
class ModalPanel;
class SceneObject;
class World;
struct Sprite;

// The question a presenter asks before it downloads missing content, with
// the picture of the target the user framed, and the hint that shows the
// picture again once the download is done.

// A presenter's two layouts of the question, each with its icon (scene
// objects; any may be absent).
struct QuestionLayouts {
  SceneObject* landscape = nullptr;
  SceneObject* landscapeIcon = nullptr;
  SceneObject* portrait = nullptr;
  SceneObject* portraitIcon = nullptr;

  // Shows the layout of the target's orientation and hides the other, which
  // the question of an earlier target may have left on.
  void ShowFor(bool portraitTarget) const;
};

// Fetches the target's picture: the address normalised and logged as
// "DOWNLOAD Image Marker : URL", the reply decoded into a sprite of the
// whole picture (pivot at its centre, 100 pixels per unit), then "Download
// Image Marker End" logged. `picture` stays empty, with the request's error
// or the decoding's failure logged, when either fails.
Task FetchTargetPicture(World& world, std::string address, std::shared_ptr<const Sprite>& picture);

// Shows the question in the scene's message box (looked up into `panel`
// the first time): title and first line "You framed this image.", second
// line "Do you confirm the download?", buttons Yes and No, and `icon` when
// there is one, in the portrait slot for a portrait target. Yes and Ok run
// `yes`, No and Cancel run `no`. False, with the error logged, when the
// scene has no message box.
bool AskToDownload(World& world, ModalPanel*& panel, std::shared_ptr<const Sprite> icon, bool portraitTarget,
                   std::function<void()> yes, std::function<void()> no);

// The hint's picture: in the landscape slot for a landscape layout, in the
// portrait slot for a portrait layout whose target has a picture address
// (else nothing changes); the other slot hides, as the hint of an earlier
// target may have left it on.
void ShowRefocusPicture(ImageSlot* landscape, ImageSlot* portrait, const std::shared_ptr<const Sprite>& picture,
                        bool portraitLayout, bool hasPictureAddress);

}  // namespace orvella
