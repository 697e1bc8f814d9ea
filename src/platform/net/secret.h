#pragma once
#include <ostream>
#include <string>
#include <utility>

namespace orvella {

// A credential (a service key, an Authorization value). It has no implicit
// conversion and prints masked, so putting one in a log line, a message or the
// journal by mistake shows "***" instead of the value. Reveal() is for the one
// place that must send it.
class Secret {
 public:
  Secret() = default;
  explicit Secret(std::string value) : value_(std::move(value)) {}

  const std::string& Reveal() const { return value_; }
  bool empty() const { return value_.empty(); }

  friend std::ostream& operator<<(std::ostream& out, const Secret&) { return out << "***"; }

 private:
  std::string value_;
};

}  // namespace orvella
