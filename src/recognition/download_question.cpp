/*
 * Supports a presenter around a download: fetching the framed target's picture, asking for consent
 * with it, and showing it again as a hint. The picture is passed between these steps as a shared
 * sprite that may be null, which means a question without an icon. Scene objects and slots that
 * are absent are skipped.
 */
#include "recognition/download_question.h"

#include <exception>

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/net/http_client.h"
#include "platform/net/web_request.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/picture.h"
#include "platform/ui/sprite.h"
#include "recognition/content_address.h"
#include "recognition/modal_panel.h"

namespace orvella {
namespace {

constexpr const char* kQuestionTitle = "You framed this image.";
constexpr const char* kQuestionLine = "Do you confirm the download?";

void SetShown(SceneObject* object, bool shown) {
  if (object) object->SetActiveFlag(shown);
}

void SetShown(ImageSlot* slot, bool shown) {
  if (slot) slot->sceneObject().SetActiveFlag(shown);
}

}  // namespace

void QuestionLayouts::ShowFor(bool portraitTarget) const {
  SetShown(landscape, !portraitTarget);
  SetShown(landscapeIcon, !portraitTarget);
  SetShown(portrait, portraitTarget);
  SetShown(portraitIcon, portraitTarget);
}

// The address is taken by value because the coroutine may outlive the caller's string. World and
// picture are references, so both must live until the task ends.
Task FetchTargetPicture(World& world, std::string address, std::shared_ptr<const Sprite>& picture) {
  // Cleared before the first wait, so a failed fetch cannot leave an earlier target's picture in
  // place.
  picture.reset();
  const std::string url = NormalisedContentAddress(address);
  world.log().Write("DOWNLOAD Image Marker : " + url);
  const std::shared_ptr<WebRequest> request = WebRequest::Get(world.Require<HttpClient>(), url);
  co_await WaitUntilTrue{[&] { return request->isDone(); }};
  if (!request->error().empty()) {
    world.log().Write(request->error());
    co_return;
  }
  try {
    picture = MakeSprite(std::make_shared<const Picture>(DecodePicture(request->bytes())));
  } catch (const std::exception& error) {
    // A decoding failure ends the task normally, so whoever waits for it can still go on without a
    // picture.
    world.log().Write(error.what());
    co_return;
  }
  world.log().Write("Download Image Marker End");
}

bool AskToDownload(World& world, ModalPanel*& panel, std::shared_ptr<const Sprite> icon, bool portraitTarget,
                   std::function<void()> yes, std::function<void()> no) {
  if (!panel) panel = ModalPanel::Instance(world);
  if (!panel) return false;
  // Read before the call, since moving the icon into the parameter empties it.
  const bool iconActive = icon != nullptr;
  // The arguments run yes, no, cancel, ok, hence the order yes, no, no, yes. The YesNo type puts
  // only the first two on buttons.
  panel->MessageBox(std::move(icon), kQuestionTitle, kQuestionTitle, kQuestionLine, yes, no, no, yes, iconActive,
                    MessageBoxType::YesNo, portraitTarget);
  return true;
}

void ShowRefocusPicture(ImageSlot* landscape, ImageSlot* portrait, const std::shared_ptr<const Sprite>& picture,
                        bool portraitLayout, bool hasPictureAddress) {
  if (portraitLayout && !hasPictureAddress) return;
  ImageSlot* shown = portraitLayout ? portrait : landscape;
  // Hiding comes before showing. For a portrait layout with an address, the landscape slot goes
  // off and the portrait slot comes on with the picture, even a null one.
  SetShown(portraitLayout ? landscape : portrait, false);
  SetShown(shown, true);
  if (shown) shown->SetSprite(picture);
}

}  // namespace orvella
