#pragma once
#include <string>

#include "platform/engine/component.h"

namespace orvella {

class Label;

// A busy indicator and an on-screen notice for the whole app. The state is
// class-wide: the live component (`instance`, the one made last), the last
// progress reported and the notice. While the notice is on, each component
// shows its text centred over the screen, 40 units right of and below the
// middle, on a child object "notice" that it makes when first needed; every
// frame each logs "PROGRESS: " and the progress. Nothing in the app starts
// the indicator or the notice; they are there for scenes to use.
class LoadingProgress : public Component {
 public:
  struct Shared {
    LoadingProgress* instance = nullptr;
    float mProgress = 0;
    bool displayMessage = false;
    std::string infoMessage;
  };
  static Shared& State(World& world);

  // Turns the phone's activity indicator on in its large inverted style,
  // keeps `progress`, and ends on a zero-second wait (the indicator stays on).
  static Task Loading(World& world, float progress);
  // The notice from now on, hidden again `duration` seconds later when a
  // component is live (otherwise until HideMessage).
  static void ShowMessage(World& world, const std::string& msg, double duration);
  static void HideMessage(World& world);

  void OnCreated() override;
  void OnDestroyed() override;
  void Update() override;
  void LateUpdate() override;

 private:
  Label* notice_ = nullptr;
};

}  // namespace orvella
