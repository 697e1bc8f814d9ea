/*
 * Switches between the placed model's sound and a downloaded guide. A press pauses the model and
 * starts PlayGuide as a task, which waits for the download frame by frame, makes a clip from the
 * bytes and plays it; audioGuidaPlay then tells a later press to switch back.
 */
#include "placement/placement_audio_guide.h"

#include <exception>
#include <memory>

#include "placement/every_http_as_https.h"
#include "platform/bundle/wav_sound.h"
#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/media/audio_source.h"
#include "platform/net/web_request.h"
#include "recognition/content_address.h"

namespace orvella {

void PlacementAudioGuide::OnAudioguidaButtonClicked(AudioSource* modelSound) {
  if (modelSound && modelSound->playing()) {
    modelSound->Pause();
    owner_.StartTask(PlayGuide(modelSound));
  } else if (audioGuidaPlay) {
    // The flag is not cleared here when the guide ends by itself, so a press after that still
    // brings the model's sound back.
    if (audioGuida) audioGuida->Stop();
    audioGuidaPlay = false;
    if (modelSound) modelSound->Play();
  }
}

Task PlacementAudioGuide::PlayGuide(AudioSource* modelSound) {
  World& world = owner_.world();
  const std::string address = EveryHttpAsHttps("http://" + audioGuidaURL);
  auto request = WebRequest::Download(world.Require<HttpClient>(), address);
  while (!request->isDone()) co_await NextFrame{};
  std::shared_ptr<const AudioClip> clip;
  if (!request->error().empty()) {
    owner_.log().Write(request->error());
  } else {
    try {
      // "/guide" stands in when the address yields no file segment, and substr(1) drops the
      // leading slash, leaving "guide".
      const std::string name = FileSegment(address).value_or("/guide").substr(1);
      clip = std::make_shared<const AudioClip>(AudioClip{name, ReadWav(request->bytes(), name).seconds()});
    } catch (const std::exception& error) {
      owner_.log().Write(error.what());
    }
  }
  if (!clip) {
    // Without a guide the model's sound goes on, or the button would stay dead.
    if (modelSound) modelSound->Play();
    co_return;
  }
  if (!audioGuida) audioGuida = &owner_.sceneObject().Add<AudioSource>();
  audioGuida->clip = clip;
  audioGuida->Play();
  audioGuidaPlay = true;
}

}  // namespace orvella
