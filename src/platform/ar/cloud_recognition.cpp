#include "platform/ar/cloud_recognition.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/ar/tracking_engine.h"
#include "platform/engine/world.h"

namespace orvella {

template <class Event>
void CloudRecognition::TellAll(const Event& event) {
  // Listeners may come and go while they are told.
  const std::vector<CloudRecognitionListener*> snapshot = listeners_;
  for (CloudRecognitionListener* listener : snapshot)
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) Tell(*listener, event);
}

template <class Event>
void CloudRecognition::Tell(CloudRecognitionListener& listener, const Event& event) {
  try {
    event(listener);
  } catch (const std::exception& error) {
    log().Write(std::string("Cloud recognition listener failed: ") + error.what());
  }
}

void CloudRecognition::AddListener(CloudRecognitionListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) != listeners_.end()) return;
  listeners_.push_back(&listener);
  if (status_ != Status::NotStarted) Tell(listener, [this](CloudRecognitionListener& l) { TellStart(l); });
}

void CloudRecognition::RemoveListener(CloudRecognitionListener& listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

void CloudRecognition::Start() {
  TrackingEngine& engine = world().Require<TrackingEngine>();
  initError_ = engine.initError;
  status_ = initError_ ? Status::Failed : Status::Ready;
  TellAll([this](CloudRecognitionListener& l) { TellStart(l); });
  if (ready()) engine.targetFinder().StartSearching();
}

void CloudRecognition::TellStart(CloudRecognitionListener& listener) {
  if (initError_) {
    listener.OnInitFailed(*initError_);
    return;
  }
  TrackingEngine& engine = world().Require<TrackingEngine>();
  if (engine.readyWithTargetFinder)
    listener.OnReady(engine.targetFinder());
  else
    listener.OnReady();
}

std::vector<CloudRecognition*> CloudRecognition::ReadyIn(const World& world) {
  std::vector<CloudRecognition*> out;
  if (!world.scene()) return out;
  for (CloudRecognition* recognition : world.scene()->FindComponents<CloudRecognition>())
    if (recognition->activeAndEnabled() && recognition->ready()) out.push_back(recognition);
  return out;
}

void CloudRecognition::DeliverUpdateError(UpdateError error) {
  TellAll([error](CloudRecognitionListener& l) { l.OnUpdateFailed(error); });
}

void CloudRecognition::DeliverSearchResult(const SearchResult& result) {
  TellAll([&](CloudRecognitionListener& l) { l.OnSearchResult(result); });
}

void CloudRecognition::DeliverScanning(bool scanning) {
  TellAll([scanning](CloudRecognitionListener& l) { l.OnScanningChanged(scanning); });
}

}  // namespace orvella
