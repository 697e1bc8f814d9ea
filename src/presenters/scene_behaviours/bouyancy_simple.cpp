/*
 * Draws a frequency once in Start, then moves the object by a cosine step in each Update.
 */
#include "presenters/scene_behaviours/bouyancy_simple.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace orvella {

void BouyancySimple::Start() {
  const float low = std::min(frequencyMin, frequencyMax);
  const float high = std::max(frequencyMin, frequencyMax);
  std::mt19937 draw{std::random_device{}()};
  // Equal bounds are used as they are, since the half-open range between them holds no value.
  frequency_ = low == high ? low : std::uniform_real_distribution<float>(low, high)(draw);
}

void BouyancySimple::Update() {
  const double time = world().time().time;
  const Vec3 p = transform().position();
  // At time 0 the cosine is 1, so that frame lifts by the full 0.0025 of the default magnitude.
  const auto lift = static_cast<float>(std::cos(time * frequency_)) * magnitude;
  transform().SetPosition({p.x, p.y + lift, p.z});
}

}  // namespace orvella
