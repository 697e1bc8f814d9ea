/*
 * Carries a recognition from its start request, through the engine's answer, to the events its
 * listeners hear. Start asks the engine, Started stores the outcome and announces it, and the
 * Deliver methods pass on later events. Broadcasts and the catch-up for late listeners both go
 * through Tell, so a listener's exception is handled in one place.
 */
#include "platform/ar/cloud_recognition.h"

#include <exception>
#include <string>

#include "platform/ar/tracking_engine.h"
#include "platform/engine/world.h"

namespace orvella {
namespace {

// The listener's address is part of the key, so adding and removing the same object build the same
// key.
ListenerKey KeyOf(CloudRecognitionListener& listener) { return {&listener, "cloud recognition"}; }

std::vector<CloudRecognition*> RecognitionsIn(const World& world) {
  if (!world.scene()) return {};
  return world.scene()->FindComponents<CloudRecognition>();
}

}  // namespace

void CloudRecognition::Tell(CloudRecognitionListener& listener, const Event& event) {
  try {
    event(listener);
  } catch (const std::exception& error) {
    log().Write(std::string("Cloud recognition listener failed: ") + error.what());
  }
}

void CloudRecognition::AddListener(CloudRecognitionListener& listener) {
  // A refused key returns here, so a second add does not repeat the start outcome.
  if (!listeners_.Add(KeyOf(listener), [this, &listener](const Event& event) { Tell(listener, event); })) return;
  // While the status is Starting nothing is told yet; the broadcast in Started will reach this
  // listener.
  if (status_ == Status::Ready || status_ == Status::Failed)
    Tell(listener, [this](CloudRecognitionListener& l) { TellStart(l); });
}

void CloudRecognition::RemoveListener(CloudRecognitionListener& listener) { listeners_.Remove(KeyOf(listener)); }

void CloudRecognition::Start() {
  // Set before the engine is asked, because StartingIn picks recognitions by this status.
  status_ = Status::Starting;
  world().Require<TrackingEngine>().StartRecognition();
}

void CloudRecognition::Started(std::optional<InitError> error) {
  // Stored before anyone is told, because TellStart reads it, now and for listeners added later.
  initError_ = error;
  status_ = initError_ ? Status::Failed : Status::Ready;
  listeners_.Notify([this](CloudRecognitionListener& l) { TellStart(l); });
  // Searching begins after the listeners have heard the outcome, and not at all when the start
  // failed.
  if (ready()) world().Require<TrackingEngine>().targetFinder().StartSearching();
}

void CloudRecognition::TellStart(CloudRecognitionListener& listener) {
  if (initError_) {
    listener.OnInitFailed(*initError_);
    return;
  }
  TrackingEngine& engine = world().Require<TrackingEngine>();
  if (engine.readyWithTargetFinder())
    listener.OnReady(engine.targetFinder());
  else
    listener.OnReady();
}

std::vector<CloudRecognition*> CloudRecognition::ReadyIn(const World& world) {
  std::vector<CloudRecognition*> out;
  for (CloudRecognition* recognition : RecognitionsIn(world))
    if (recognition->activeAndEnabled() && recognition->ready()) out.push_back(recognition);
  return out;
}

std::vector<CloudRecognition*> CloudRecognition::StartingIn(const World& world) {
  std::vector<CloudRecognition*> out;
  // Unlike ReadyIn this does not ask for an active object, so one disabled while waiting is still
  // listed.
  for (CloudRecognition* recognition : RecognitionsIn(world))
    if (recognition->status_ == Status::Starting) out.push_back(recognition);
  return out;
}

void CloudRecognition::DeliverUpdateError(UpdateError error) {
  listeners_.Notify([error](CloudRecognitionListener& l) { l.OnUpdateFailed(error); });
}

void CloudRecognition::DeliverSearchResult(const SearchResult& result) {
  listeners_.Notify([&](CloudRecognitionListener& l) { l.OnSearchResult(result); });
}

void CloudRecognition::DeliverScanning(bool scanning) {
  listeners_.Notify([scanning](CloudRecognitionListener& l) { l.OnScanningChanged(scanning); });
}

}  // namespace orvella
