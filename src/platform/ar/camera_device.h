#pragma once
#include "platform/engine/journal.h"

namespace orvella {

enum class FocusMode { Normal, ContinuousAuto };

// The tracking camera: its flash torch and focus mode.
class CameraDevice {
 public:
  explicit CameraDevice(Journal& journal) : journal_(journal) {}

  // Simulated hardware: whether the phone has a torch.
  bool hasTorch = true;

  // False when the phone has no torch; a switch that worked is journaled.
  bool SetTorch(bool on);
  bool torchOn() const { return torchOn_; }

  void SetFocusMode(FocusMode mode) { focusMode_ = mode; }
  FocusMode focusMode() const { return focusMode_; }

 private:
  Journal& journal_;
  bool torchOn_ = false;
  FocusMode focusMode_ = FocusMode::Normal;
};

}  // namespace orvella
