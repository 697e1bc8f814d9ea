/*
 * Chooses the one surface the video is drawn on and hides the rest. LaySurfaceForVideo walks a
 * table pairing shape flags with surface members, gives the match to m_srcVideo and shows it;
 * HideAllSurfaces walks the same table to hide the lot.
 */
#include "platform/media/surface.h"
#include "platform/media/video_player.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video/video_panels.h"

namespace orvella {

namespace {

using Presenter = CloudRecoTrackableEventHandler;

// Pointers to members let one constant table serve every presenter.
struct SurfaceRule {
  bool SurfaceShapeFlags::*flag;  // none: the plain surface, when no flag is set
  Surface* Presenter::*surface;
  bool fitVertically;
};

// The first rule whose flag is set picks the surface.
constexpr SurfaceRule kSurfaceRules[] = {
    {&SurfaceShapeFlags::EnableAlphaMarker, &Presenter::m_VideoAlpha, false},
    {&SurfaceShapeFlags::EnableStickerMarker, &Presenter::m_VideoSticker, false},
    {&SurfaceShapeFlags::EnableIPhoneXMarker, &Presenter::m_VideoIPhoneX, true},
    {&SurfaceShapeFlags::EnableBVMarker, &Presenter::m_VideoBV, false},
    {&SurfaceShapeFlags::EnableCopertinaPocketMarker, &Presenter::m_VideoCopertinaPocket, false},
    {&SurfaceShapeFlags::EnableInsegnaQuivMarker, &Presenter::m_VideoInsegnaQuiv, false},
    {&SurfaceShapeFlags::EnableSquareMarker, &Presenter::m_VideoSquare, false},
    {&SurfaceShapeFlags::EnableCircleMarker, &Presenter::m_VideoCircle, false},
    {&SurfaceShapeFlags::EnableVerticalShield, &Presenter::m_VideoVerticalShield, false},
    {&SurfaceShapeFlags::EnableCurvedMarker, &Presenter::m_VideoCurved, false},
    {&SurfaceShapeFlags::EnableCurvedVerticalMarker, &Presenter::m_VideoVerticalCurved, true},
    {&SurfaceShapeFlags::EnableVerticalMarker, &Presenter::m_VideoVertical, true},
    {nullptr, &Presenter::m_Video, false},
};

}  // namespace

void CloudRecoTrackableEventHandler::LaySurfaceForVideo() {
  const SurfaceRule* chosen = &kSurfaceRules[std::size(kSurfaceRules) - 1];
  // With EnableVerticalMarker and EnableAlphaMarker both set, the alpha rule comes first and wins,
  // without the vertical fit. With no flag set the walk reaches the last rule, whose null flag
  // always matches.
  for (const SurfaceRule& rule : kSurfaceRules)
    if (!rule.flag || this->*rule.flag) {
      chosen = &rule;
      break;
    }
  // m_srcVideo must be set by now; it is used without a check.
  m_srcVideo->SetTargetSurface(this->*chosen->surface);
  if (chosen->fitVertically) m_srcVideo->SetAspectMode(AspectMode::FitVertically);
  // Comparing addresses singles out the chosen table entry, so the other twelve surfaces are
  // hidden in the same pass.
  for (const SurfaceRule& rule : kSurfaceRules) SetShown(this->*rule.surface, &rule == chosen);
}

void CloudRecoTrackableEventHandler::HideAllSurfaces() {
  for (const SurfaceRule& rule : kSurfaceRules) SetShown(this->*rule.surface, false);
}

}  // namespace orvella
