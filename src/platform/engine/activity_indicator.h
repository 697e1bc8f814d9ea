#pragma once

namespace orvella {

class World;

enum class ActivityIndicatorStyle { Large, InvertedLarge };

// The phone's busy spinner, drawn by the system over the app, one per app.
// The style applies from the next start. Journal "indicator": "start large"
// or "start large inverted" when it starts spinning. Main thread only.
class ActivityIndicator {
 public:
  static ActivityIndicator& Of(World& world);

  ActivityIndicatorStyle style() const { return style_; }
  void SetStyle(ActivityIndicatorStyle style) { style_ = style; }
  void Start();
  bool spinning() const { return spinning_; }

 private:
  World* world_ = nullptr;
  ActivityIndicatorStyle style_ = ActivityIndicatorStyle::Large;
  bool spinning_ = false;
};

}  // namespace orvella
