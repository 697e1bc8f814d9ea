#pragma once

namespace orvella {

// The record's choice of surface shape, copied by the recognition controller
// into the presenters that lay content on the image.
struct SurfaceShapeFlags {
  bool EnableVerticalMarker = false;
  bool EnableCurvedMarker = false;
  bool EnableCurvedVerticalMarker = false;
  bool EnableVerticalShield = false;
  bool EnableCircleMarker = false;
  bool EnableSquareMarker = false;
  bool EnableBVMarker = false;
  bool EnableCopertinaPocketMarker = false;
  bool EnableInsegnaQuivMarker = false;
  bool EnableIPhoneXMarker = false;
  bool EnableStickerMarker = false;
  bool EnableAlphaMarker = false;

  // Portrait targets get the upright layouts of the follow panel and of
  // the message box.
  bool IsPortraitTarget() const {
    return EnableVerticalMarker || EnableCurvedVerticalMarker || EnableVerticalShield || EnableIPhoneXMarker;
  }
};

}  // namespace orvella
