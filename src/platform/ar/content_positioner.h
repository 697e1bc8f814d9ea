#pragma once
#include "platform/engine/component.h"

namespace orvella {

class Anchor;
struct HitTestResult;

// Beside a plane finder: puts content on a surface the finder hit by
// creating or moving an anchor there. The stage is the anchor whose object
// holds the content; with DuplicateStage every hit gets an anchor of its
// own instead, a new object beside the stage. Main thread; the anchors
// journal.
class ContentPositioner : public Component {
 public:
  Anchor* AnchorStage = nullptr;
  bool DuplicateStage = true;

  // The anchor now at the hit; none without a stage.
  Anchor* PositionContentAtPlaneAnchor(const HitTestResult& hit);

 private:
  int duplicates_ = 0;
};

}  // namespace orvella
