#pragma once
#include <vector>

#include "recognition/marker.h"
#include "recognition/marker_3d3d.h"

namespace orvella {

// A metadata document: its "marker" items in document order.
struct CloudMarkerContainer {
  std::vector<Marker> Markers;

  bool operator==(const CloudMarkerContainer&) const = default;
};

// The same document read with the two-model record.
struct CloudMarkerContainer3D3D {
  std::vector<Marker3D3D> Markers;

  bool operator==(const CloudMarkerContainer3D3D&) const = default;
};

}  // namespace orvella
