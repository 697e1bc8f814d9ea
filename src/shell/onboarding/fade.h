#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace orvella {

struct Material;

// What a component implements to hear that a Fade on its object is over.
class FadeCompletedReceiver {
 public:
  virtual void FadeCompleted() = 0;

 protected:
  ~FadeCompletedReceiver() = default;
};

// Fades materials out once, from its first frame: after `waitTime` seconds it
// makes them blended (a shading takes its transparent variant when there is
// one, and the standard shadings switch their blend settings), lowers the
// alpha of their "_Color" or "_TintColor" from 1 to 0 over `fadeTime`
// seconds of game time, and then sends FadeCompleted to the components of
// its object that take it. A material whose shading has neither colour keeps
// its alpha; one with no transparent variant keeps its shading.
class Fade : public Component {
 public:
  std::vector<Material*> materials;  // empty: those of the object's renderers
  double waitTime = 0;
  double fadeTime = 4;
  bool replaceShaders = true;

  void Start() override;

  // The transparent variant of a shading, looked up in the app's shader
  // catalogue and kept for the whole app; standard and transparent shadings
  // are their own. None when the catalogue has no variant.
  static std::optional<std::string> GetReplacementFor(World& world, const std::string& shader);
  static bool IsStandardShader(const std::string& shader);

 private:
  Task FadeOut();
};

}  // namespace orvella
