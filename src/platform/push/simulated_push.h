#pragma once
#include <string>
#include <vector>

#include "platform/push/push_backend.h"

namespace orvella {

// The push backend of tests and the scenario runner: a service that keeps
// what it was asked and delivers the notifications it is told to, at once,
// on the calling (main) thread. Journals nothing itself.
class SimulatedPush final : public PushBackend {
 public:
  // The service's part. False when nobody heard it: no layer connected, or
  // the service was not started yet.
  bool Receive(const PushNotification& notification);
  bool Open(const PushOpenResult& result);

  // What the app asked for last.
  bool privacyConsentRequired() const { return privacyConsentRequired_; }
  // Every application id the service was started for, in order.
  const std::vector<std::string>& initialisedAppIds() const { return initialisedAppIds_; }
  InFocusDisplay inFocusDisplay() const { return inFocusDisplay_; }
  int locationPrompts() const { return locationPrompts_; }

  void Connect(PushEvents* events) override { events_ = events; }
  void SetRequiresUserPrivacyConsent(bool required) override { privacyConsentRequired_ = required; }
  void Initialise(const std::string& appId) override { initialisedAppIds_.push_back(appId); }
  void SetInFocusDisplay(InFocusDisplay display) override { inFocusDisplay_ = display; }
  void PromptLocation() override { ++locationPrompts_; }

 private:
  bool Listening() const { return events_ && !initialisedAppIds_.empty(); }

  PushEvents* events_ = nullptr;
  // An SDK asks for consent until it is told otherwise.
  bool privacyConsentRequired_ = true;
  std::vector<std::string> initialisedAppIds_;
  InFocusDisplay inFocusDisplay_ = InFocusDisplay::InAppAlert;
  int locationPrompts_ = 0;
};

}  // namespace orvella
