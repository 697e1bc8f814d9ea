#pragma once
#include <string>

#include "platform/engine/component.h"
#include "platform/ui/color.h"

namespace orvella {

// A line (or block) of text shown on its object.
class Label : public Component {
 public:
  Label() = default;
  explicit Label(std::string text) : text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  void SetText(std::string text);

  const Color& color() const { return color_; }
  void SetColor(const Color& color);
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha);

 private:
  std::string text_;
  Color color_;
};

}  // namespace orvella
