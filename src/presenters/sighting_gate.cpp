/*
 * Sorts tracking changes into found, lost and ignored; while `spent_` is set finds are ignored,
 * until a loss clears it.
 */
#include "presenters/sighting_gate.h"

namespace orvella {

SightingGate::Report SightingGate::Read(TrackingState previous, TrackingState current) {
  if (IsFound(current)) return spent_ ? Report::Ignored : Report::Found;
  if (previous == TrackingState::NoPose && current == TrackingState::NoPose) return Report::Ignored;
  spent_ = false;
  return Report::Lost;
}

}  // namespace orvella
