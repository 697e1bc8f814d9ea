#include "platform/render/image_fill.h"

#include <algorithm>
#include <cmath>

namespace orvella {

namespace {

void AddRect(std::vector<Vec2>& out, Vec2 low, Vec2 high) {
  out.insert(out.end(), {low, {high.x, low.y}, high, low, high, {low.x, high.y}});
}

// Where a sweep turns about, and the direction (degrees, counter-clockwise
// from +x) at which a clockwise sweep starts, by origin.
struct Sweep {
  Vec2 centre;
  float clockwiseStart;
  float turn;
};

Sweep SweepOf(FillMethod method, int origin) {
  switch (method) {
    case FillMethod::Radial90: {
      const Sweep corners[] = {{{0, 0}, 90, 90}, {{0, 1}, 0, 90}, {{1, 1}, -90, 90}, {{1, 0}, 180, 90}};
      return corners[origin];
    }
    case FillMethod::Radial180: {
      const Sweep edges[] = {{{0.5f, 0}, 180, 180}, {{0, 0.5f}, 90, 180}, {{0.5f, 1}, 0, 180}, {{1, 0.5f}, -90, 180}};
      return edges[origin];
    }
    default: {
      const float starts[] = {-90, 0, 90, 180};
      return {{0.5f, 0.5f}, starts[origin], 360};
    }
  }
}

// Where a ray from `from` (inside or on the square) along `degrees` leaves it.
// A ray along an edge has rounding dust across it, which must not count.
Vec2 Exit(Vec2 from, double degrees) {
  const double radians = degrees * 3.14159265358979323846 / 180;
  const double dx = std::cos(radians), dy = std::sin(radians);
  double t = 4;
  if (std::abs(dx) > 1e-7) t = std::min(t, ((dx > 0 ? 1.0 : 0.0) - from.x) / dx);
  if (std::abs(dy) > 1e-7) t = std::min(t, ((dy > 0 ? 1.0 : 0.0) - from.y) / dy);
  return {static_cast<float>(from.x + dx * t), static_cast<float>(from.y + dy * t)};
}

// A fan about the centre from angle `low` up to `high` (counter-clockwise),
// through every corner of the square in between.
void AddSweep(std::vector<Vec2>& out, Vec2 centre, double low, double high) {
  std::vector<std::pair<double, Vec2>> rim{{low, Exit(centre, low)}};
  for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
    if (Distance(corner, centre) < 1e-6f) continue;
    double angle = std::atan2(corner.y - centre.y, corner.x - centre.x) * 180 / 3.14159265358979323846;
    while (angle <= low) angle += 360;
    while (angle > low + 360) angle -= 360;
    if (angle < high) rim.emplace_back(angle, corner);
  }
  std::sort(rim.begin() + 1, rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  rim.emplace_back(high, Exit(centre, high));
  for (std::size_t i = 0; i + 1 < rim.size(); ++i) out.insert(out.end(), {centre, rim[i].second, rim[i + 1].second});
}

}  // namespace

std::vector<Vec2> WholeArea() {
  std::vector<Vec2> out;
  AddRect(out, {0, 0}, {1, 1});
  return out;
}

std::vector<Vec2> FilledArea(FillMethod method, int origin, bool clockwise, float amount) {
  amount = Clamp01(amount);
  std::vector<Vec2> out;
  if (amount <= 0) return out;
  if (amount >= 1) return WholeArea();
  const bool known = method == FillMethod::Horizontal || method == FillMethod::Vertical ? origin >= 0 && origin <= 1
                                                                                           : origin >= 0 && origin <= 3;
  if (!known) origin = 0;
  if (method == FillMethod::Horizontal) {
    AddRect(out, {origin == 0 ? 0 : 1 - amount, 0}, {origin == 0 ? amount : 1, 1});
    return out;
  }
  if (method == FillMethod::Vertical) {
    AddRect(out, {0, origin == 0 ? 0 : 1 - amount}, {1, origin == 0 ? amount : 1});
    return out;
  }
  const Sweep sweep = SweepOf(method, origin);
  const double swept = static_cast<double>(sweep.turn) * amount;
  // A clockwise sweep lowers the angle from its start; the other way starts
  // at the far end of the turn and raises it.
  const double start = clockwise ? sweep.clockwiseStart - swept : sweep.clockwiseStart - sweep.turn;
  AddSweep(out, sweep.centre, start, start + swept);
  return out;
}

}  // namespace orvella
