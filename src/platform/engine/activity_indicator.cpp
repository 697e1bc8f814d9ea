/*
 * Marks the phone's busy spinner as started and journals it once, with the style held at that
 * moment; further starts while spinning do nothing.
 */
#include "platform/engine/activity_indicator.h"

#include "platform/engine/world.h"

namespace orvella {

ActivityIndicator& ActivityIndicator::Of(World& world) {
  ActivityIndicator& indicator = world.ClassState<ActivityIndicator>();
  // Start journals through this pointer, which is null until Of has run.
  indicator.world_ = &world;
  return indicator;
}

void ActivityIndicator::Start() {
  if (spinning_) return;
  spinning_ = true;
  world_->journal().Record(channel::kIndicator,
                           style_ == ActivityIndicatorStyle::InvertedLarge ? "start large inverted" : "start large");
}

}  // namespace orvella
