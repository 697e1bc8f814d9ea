/*
 * Keeps progress and a notice in state shared through the World: the static calls write it, and
 * the components read it in their frame callbacks. ShowMessage and HideMessage touch no label
 * themselves; LateUpdate carries the flag and text over to it.
 */
#include "shell/onboarding/loading_progress.h"

#include "platform/engine/activity_indicator.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/ui/compact_text.h"
#include "platform/ui/label.h"

namespace orvella {

namespace {
// The notice's text area starts 40 units in from the screen's top-left corner
// and is as large as the screen; its text is centred in it.
constexpr Vec3 kNoticeCentre{40, -40, 0};
}  // namespace

LoadingProgress::Shared& LoadingProgress::State(World& world) { return world.ClassState<Shared>(); }

Task LoadingProgress::Loading(World& world, float progress) {
  ActivityIndicator& indicator = ActivityIndicator::Of(world);
  indicator.SetStyle(ActivityIndicatorStyle::InvertedLarge);
  State(world).mProgress = progress;
  indicator.Start();
  co_await WaitSeconds{0};
}

void LoadingProgress::ShowMessage(World& world, const std::string& msg, double duration) {
  Shared& state = State(world);
  state.displayMessage = true;
  state.infoMessage = msg;
  // The callback captures the world and not the component, because hiding only clears the shared
  // flag.
  if (state.instance) state.instance->CallLater("HideMessage", duration, [&world] { HideMessage(world); });
}

void LoadingProgress::HideMessage(World& world) { State(world).displayMessage = false; }

void LoadingProgress::OnCreated() { State(world()).instance = this; }

void LoadingProgress::OnDestroyed() {
  Shared& state = State(world());
  // If A is created and then B, destroying A must leave B registered, hence the comparison.
  if (state.instance == this) state.instance = nullptr;
}

void LoadingProgress::Update() { log().Write("PROGRESS: " + CompactNumber(State(world()).mProgress)); }

void LoadingProgress::LateUpdate() {
  const Shared& state = State(world());
  // Before the first message there is no label to update. Once one exists this keeps running, so
  // that a cleared flag also switches the label's object off.
  if (!state.displayMessage && !notice_) return;
  if (!notice_) notice_ = &sceneObject().scene().CreateObject("notice", &sceneObject()).Add<Label>();
  SceneObject& notice = notice_->sceneObject();
  notice.SetActiveFlag(state.displayMessage);
  notice_->SetText(state.infoMessage);
  notice.transform().SetPosition(kNoticeCentre);
}

}  // namespace orvella
