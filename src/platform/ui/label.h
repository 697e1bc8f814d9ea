#pragma once
#include <string>

#include "platform/ui/drawable.h"

namespace orvella {

// A line (or block) of text shown on its object.
class Label : public Drawable {
 public:
  Label() = default;
  explicit Label(std::string text) : text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  void SetText(std::string text);

 private:
  std::string text_;
};

}  // namespace orvella
