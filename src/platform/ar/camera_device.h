#pragma once
#include "platform/ar/focus_mode.h"
#include "platform/ar/tracking_backend.h"
#include "platform/engine/journal.h"

namespace orvella {

// The tracking camera: its flash torch and focus mode, switched on the
// backend. Journal "torch": "on" or "off" for each switch that worked.
class CameraDevice {
 public:
  CameraDevice(Journal& journal, TrackingBackend& backend) : journal_(journal), backend_(backend) {}

  // False, and nothing switched, when the phone has no torch.
  bool SetTorch(bool on);
  bool torchOn() const { return torchOn_; }

  void SetFocusMode(FocusMode mode);
  FocusMode focusMode() const { return focusMode_; }

 private:
  Journal& journal_;
  TrackingBackend& backend_;
  bool torchOn_ = false;
  FocusMode focusMode_ = FocusMode::Normal;
};

}  // namespace orvella
