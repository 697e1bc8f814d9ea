/*
 * One hook per world drives the surface searches: each frame it walks the current scene's plane
 * finders, and those started and active cast rays from the main camera. The automatic search comes
 * first and may move the indicator; the tap search follows and reports misses as well. Both go
 * through HitUnder, so they agree on what a hit is.
 */
#include "platform/ar/plane_finder.h"

#include "platform/ar/device_tracking.h"
#include "platform/ar/screen_taps.h"
#include "platform/engine/camera.h"
#include "platform/engine/render_switch.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/ui/pointer_input.h"

namespace orvella {

// The kit's step at the start of each frame, after the taps are taken.
struct PlaneFinders {
  bool hooked = false;

  static void Hook(World& world) {
    // Sets up the tap hook before this one is added, so the frame's tap is already taken when the
    // finders ask for it.
    ScreenTaps::Of(world);
    auto& finders = world.ClassState<PlaneFinders>();
    // Hook runs for every finder created; without the flag each would add a hook and listeners
    // would hear a hit several times.
    if (finders.hooked) return;
    finders.hooked = true;
    world.AddFrameHook(FramePhase::Events, [&world] {
      if (!world.scene()) return;
      for (PlaneFinder* finder : world.scene()->FindComponents<PlaneFinder>())
        if (finder->started() && finder->activeAndEnabled()) finder->FindSurfaces();
    });
  }
};

namespace {

// Where the ray from the camera through a screen point meets a surface.
std::optional<HitTestResult> HitUnder(const Camera& camera, const DeviceTracking& tracking, Vec2 point) {
  const Vec3 origin = camera.transform().position();
  const Vec3 through = camera.ScreenToWorld({point.x, point.y, 1});
  const std::optional<Vec3> hit = tracking.HitSurface(origin, through - origin);
  if (!hit) return std::nullopt;
  return HitTestResult{*hit, Quat::Identity()};
}

}  // namespace

void PlaneFinder::OnCreated() { PlaneFinders::Hook(world()); }

void PlaneFinder::FindSurfaces() {
  Scene& scene = sceneObject().scene();
  const Camera* camera = Camera::Main(scene);
  const DeviceTracking* tracking = scene.FindComponent<DeviceTracking>();
  if (!camera || !tracking) return;
  if (hitTestMode == HitTestMode::Automatic) {
    const Device& screen = world().device();
    const Vec2 middle{static_cast<float>(screen.screenWidth()) / 2, static_cast<float>(screen.screenHeight()) / 2};
    if (const std::optional<HitTestResult> hit = HitUnder(*camera, *tracking, middle)) {
      if (planeIndicator) planeIndicator->transform().SetPosition(hit->position);
      automaticHits_.Notify(*hit);
    }
  }
  const std::optional<ScreenTap>& tap = ScreenTaps::Of(world()).thisFrame();
  if (!tap || !PointerInput::Accepts(scene, PointerKind::Touch)) return;
  const std::optional<HitTestResult> hit = HitUnder(*camera, *tracking, tap->point);
  // A miss is told as null, while the automatic search stays silent. The pointer is to a local,
  // good only during the call.
  interactiveHits_.Notify(hit ? &*hit : nullptr);
}

void PlaneFinder::SetIndicatorShown(bool shown) {
  // The empty optional equals neither value, so the first call goes through even when it hides.
  if (indicatorShown_ == shown) return;
  indicatorShown_ = shown;
  if (planeIndicator) SetRenderersInTree(*planeIndicator, shown);
}

}  // namespace orvella
