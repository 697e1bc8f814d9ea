#pragma once
#include "platform/engine/component.h"

namespace orvella {

// An effect that emits while playing. Play and Stop act on this system and,
// with `withChildren`, on every system below its object, inactive objects
// included. Journal "particles": "PATH play" or "PATH stop" for each system
// whose state changes; asking a playing system to play again says nothing.
class ParticleSystem : public Component {
 public:
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  bool playing() const { return playing_; }

 private:
  void Switch(bool play, bool withChildren);

  bool playing_ = false;
};

}  // namespace orvella
